// What a user can type into the app's fields: the input formatters of each edit and the field validators.
#include "fuzz_support.h"

#include "core/helpers/input_formatter.h"
#include "core/helpers/validators.h"

#include <algorithm>

namespace {

using namespace mirvex;

// A selection inside the text, picked by two bytes.
TextEditingValue valueOf(const QString& text, std::uint8_t a, std::uint8_t b)
{
    const int n = static_cast<int>(text.size());
    // The remainder by n + 1 lets an offset reach n, the place behind the last character: with 3
    // characters, a byte of 7 gives 7 % 4 = 3.
    const int start = n == 0 ? 0 : a % (n + 1);
    const int end = n == 0 ? 0 : b % (n + 1);
    // The two bytes come in any order, so the smaller offset becomes the start; equal offsets make
    // a plain caret.
    return TextEditingValue{text, std::min(start, end), std::max(start, end)};
}

void checkValue(const TextEditingValue& v)
{
    fuzz::check(v.selectionStart >= 0 && v.selectionEnd >= v.selectionStart && v.selectionEnd <= v.text.size(),
                "a formatted value's selection lies inside its text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Four control bytes come before the text, so an input of exactly four bytes tests an empty
    // field.
    if (size < 4)
        return 0;
    const std::uint8_t a = data[0], b = data[1], which = data[2], decimals = data[3];
    const QString typed = fuzz::text(data + 4, size - 4);
    // The old text is the new one without its last character, as after a key press.
    const TextEditingValue newValue = valueOf(typed, a, b);
    // The max keeps an empty text from asking left() for -1 characters. The same two bytes are
    // reduced again for the shorter text, so the old selection can differ: for 3 typed characters
    // a byte of 3 gives offset 3 in the new value and 3 % 3 = 0 in the old one.
    const TextEditingValue oldValue = valueOf(typed.left(std::max<qsizetype>(0, typed.size() - 1)), a, b);
    InputFormatters formatters;
    // The same byte also feeds the validators below, so the choices are linked: 0x80 is 128, and
    // 128 % 6 = 2 pairs the code formatter with a missing value.
    switch (which % 6) {
    case 0:
        formatters = TextFieldHelpers::numericFormatter();
        break;
    case 1:
        formatters = TextFieldHelpers::numericFormatter(decimals % 20);
        break;
    case 2:
        formatters = TextFieldHelpers::codeFormatter();
        break;
    case 3:
        formatters = TextFieldHelpers::denySpace();
        break;
    case 4:
        formatters = TextFieldHelpers::orunShabaNumber();
        break;
    default:
        formatters = TextFieldHelpers::orunCardNumber();
        break;
    }
    checkValue(applyFormatters(formatters, oldValue, newValue));
    // This limit and the comma formatter run for every input, whichever case was chosen; the limit
    // goes from 0 to 39, so a field that admits nothing is tried too.
    checkValue(LengthLimitingTextInputFormatter(decimals % 40).formatEditUpdate(oldValue, newValue));
    checkValue(CommaToDotFormatter().formatEditUpdate(oldValue, newValue));

    // The top bit passes no value at all, which the validators must take as well as an empty text.
    const Validators::Value value = (which & 0x80) ? std::nullopt : std::optional<QString>(typed);
    (void)Validators::email(value);
    (void)Validators::username(value);
    (void)Validators::ip(value);
    (void)Validators::password(value);
    (void)Validators::labelValidator(value);
    (void)Validators::required(value, nullptr);
    (void)Validators::lengthCheck(value, decimals % 40, which & 1, which & 2);
    (void)Validators::addressValidator(value);
    return 0;
}
