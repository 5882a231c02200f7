// The limit of key echo: reads what has come and writes it straight back,
// nothing else. On standard I/O by default; given a descriptor (a caller's
// socket), on that one both ways.

#include <unistd.h>

#include <cstdlib>

int main(int argc, char** argv) {
    const int in = argc > 1 ? std::atoi(argv[1]) : 0;
    const int out = argc > 1 ? in : 1;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got <= 0) return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put <= 0) return 1;
            done += put;
        }
    }
}
