/*
 * Turns ranks into ordinals and averages into text cut to five characters.
 */
#include "doors/kv/number_forms.h"

#include "kit/base/number_text.h"
#include "kit/base/text.h"

namespace kv {

std::string OrdinalText(int n) {
    const std::string t = kit::NumberText(n);
    if (n == 0) return t;
    const char last = t.back();
    const char* suffix = last == '1' ? "st" : last == '2' ? "nd" : last == '3' ? "rd" : "th";
    // The last digit alone would give 12 "nd"; a 1 in the tens place overrides it.
    if (n > 9 && t[t.size() - 2] == '1') suffix = "th";
    return t + suffix;
}

std::string FormatAverage(float average) {
    std::string t = kit::NumberText(average);
    if (!t.empty() && t[0] == ' ') t.erase(0, 1);
    // 684 grows to "684.00" here and the cut leaves "684.0".
    t += kit::Contains(t, ".") ? "00" : ".00";
    t = t.substr(0, 5);
    return t == "0.00" ? " 0" : t;
}

}  // namespace kv
