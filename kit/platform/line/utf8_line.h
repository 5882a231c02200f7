#pragma once
// The caller's line for a terminal that speaks UTF-8 (UTF8): the kit's
// bytes 128-255 leave as the Unicode characters they show in CP437 (box
// drawing, the peg, accented letters), ASCII and control characters as they
// are but the form feed, which leaves as the ANSI clear-screen that such
// terminals obey; what the caller types comes in as the CP437 byte of each character,
// and characters the code page lacks are dropped. A character cut in two by
// a read or a short write is carried over to the next one.

#include <memory>
#include <string>

#include "kit/platform/line/line_device.h"

namespace kit {

class Utf8Line : public LineDevice {
public:
    explicit Utf8Line(std::unique_ptr<LineDevice> inner) : inner_(std::move(inner)) {}

    void Open(const LineSettings& settings) override;
    void Restore() override { inner_->Restore(); }
    std::size_t Read(std::span<char> into) override;
    // Counts a byte as sent once its whole character has left; of one that
    // left in part, the rest leaves first on the next write.
    std::size_t Write(std::string_view bytes) override;
    ModemLines Modem() override { return inner_->Modem(); }
    void SetDtr(bool on) override { inner_->SetDtr(on); }
    void SetRts(bool on) override { inner_->SetRts(on); }
    void SetCtsFlow(bool on) override { inner_->SetCtsFlow(on); }
    int Fd() const override { return inner_->Fd(); }
    int OutputFd() const override { return inner_->OutputFd(); }
    bool HasModemLines() const override { return inner_->HasModemLines(); }
    std::optional<WindowSize> CallerWindow() const override { return inner_->CallerWindow(); }

private:
    std::unique_ptr<LineDevice> inner_;
    std::string heldInput_;       // the start of a character whose other bytes are to come
    std::size_t sentOfNext_ = 0;  // bytes of the next byte's character already sent
};

}  // namespace kit
