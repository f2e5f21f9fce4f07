// A line of text built in a fixed buffer, for the options line, the status and the trace: nothing
// is allocated, so it may be built on a tick. What does not fit is cut off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pellavin {

class TText {
  public:
    static constexpr std::size_t Capacity = 2048;

    TText& Add(std::string_view ascii) noexcept {
        for (const char c : ascii)
            Put(static_cast<char16_t>(static_cast<unsigned char>(c)));
        return *this;
    }
    TText& Add(std::u16string_view text) noexcept {
        for (const char16_t c : text)
            Put(c);
        return *this;
    }
    TText& Number(std::int64_t n) noexcept; // in text.cpp
    // At most two decimals, none that are 0 ("13.3", "597"); for the sizes typed.
    TText& Decimal(double v) noexcept; // in text.cpp
    // Only ASCII, so that any shell, viewer or code page shows it as it is: every code unit
    // outside the printable ASCII characters, and '%' itself, as '%' and four upper-case hex
    // digits ("Jos%00E9"). The replay reads it back.
    TText& Escaped(std::u16string_view text) noexcept; // in text.cpp
    TText& Bool(bool b) noexcept { return Add(std::string_view(b ? "true" : "false")); }
    // Back to its first count code units.
    void Keep(std::size_t count) noexcept { size_ = count < size_ ? count : size_; }

    std::u16string_view View() const noexcept { return {buffer_, size_}; }
    // The text with a terminating zero, for the calls that want one.
    const char16_t* Terminated() noexcept {
        buffer_[size_] = 0;
        return buffer_;
    }

  private:
    void Put(char16_t c) noexcept {
        if (size_ < Capacity)
            buffer_[size_++] = c;
    }
    char16_t buffer_[Capacity + 1]; // written before it is read: nothing to clear
    std::size_t size_ = 0;
};

} // namespace pellavin
