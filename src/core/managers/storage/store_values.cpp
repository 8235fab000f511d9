/*
 * Writes and reads optional booleans and JSON values in the store's tagged encoding. JSON travels
 * as its serialized text; on reading, a custom handler for boost's parser builds the value on a
 * stack and converts reals again from their original digits. Text that does not parse raises
 * StoreFormatError, which StoreCodec::decode turns into "no value".
 */
#include "store_values.h"

#include <boost/json/basic_parser_impl.hpp>

#include <charconv>
#include <string>
#include <system_error>

namespace mirvex {

namespace {

// Builds the value as boost's own parser does, but reads each real from its text exactly: boost 1.81's parser can
// be a unit or two off in the last place, so a stored real would change a little on every read.
class ExactNumbersHandler
{
public:
    // basic_parser requires these limits of its handler; -1 becomes the largest size_t, so the
    // handler sets no practical bound.
    static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);
    using error_code = boost::system::error_code;
    using string_view = boost::json::string_view;

    // Valid only after a complete document has been parsed, when the stack holds exactly one
    // value.
    boost::json::value release() { return m_stack.release(); }

    bool on_document_begin(error_code&)
    {
        m_stack.reset();
        return true;
    }
    bool on_document_end(error_code&) { return true; }
    bool on_array_begin(error_code&) { return true; }
    // The elements are already on the stack, and the top n are folded into one array: [1,2,3]
    // pushes three integers, then calls this with n = 3.
    bool on_array_end(std::size_t n, error_code&)
    {
        m_stack.push_array(n);
        return true;
    }
    bool on_object_begin(error_code&) { return true; }
    bool on_object_end(std::size_t n, error_code&)
    {
        // Here n counts key and value pairs, not stack entries.
        m_stack.push_object(n);
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code&)
    {
        // Pieces of a split string gather on the stack until on_string or on_key adds the last
        // piece and closes it.
        m_stack.push_chars(s);
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code&)
    {
        m_stack.push_string(s);
        return true;
    }
    bool on_key_part(string_view s, std::size_t, error_code&)
    {
        m_stack.push_chars(s);
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code&)
    {
        m_stack.push_key(s);
        return true;
    }
    bool on_number_part(string_view s, error_code&)
    {
        // Keeps the digits of a number that arrives in pieces, because on_double is given only the
        // final piece.
        m_number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, string_view, error_code&)
    {
        // Integers arrive already exact, but gathered digits must still be dropped: a leftover
        // "12" before "0.5" would turn the next real into 120.5.
        m_number.clear();
        m_stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, string_view, error_code&)
    {
        m_number.clear();
        m_stack.push_uint64(u);
        return true;
    }
    bool on_double(double d, string_view s, error_code&)
    {
        m_number.append(s.data(), s.size());
        double exact = 0;
        const auto [end, ec] = std::from_chars(m_number.data(), m_number.data() + m_number.size(), exact);
        // The converted value counts only if all the text was used and it fits a double; otherwise
        // the parser's own d stays.
        if (ec == std::errc() && end == m_number.data() + m_number.size())
            d = exact;
        m_number.clear();
        m_stack.push_double(d);
        return true;
    }
    bool on_bool(bool b, error_code&)
    {
        m_stack.push_bool(b);
        return true;
    }
    bool on_null(error_code&)
    {
        m_stack.push_null();
        return true;
    }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }

private:
    boost::json::value_stack m_stack;
    std::string m_number;
};

boost::json::value parseExactly(const std::string& text, boost::system::error_code& ec)
{
    boost::json::basic_parser<ExactNumbersHandler> parser{boost::json::parse_options{}};
    // The false says that no more text follows, so a document cut short is an error instead of a
    // pause. Parsing stops after one value: for "{} x" fewer characters are used than given, which
    // the next check reports as extra data.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    if (!ec && used != text.size())
        ec = boost::json::error::extra_data;
    if (ec)
        return nullptr;
    return parser.handler().release();
}

} // namespace

void writeTag(BinaryWriter& writer, StoreValueTag tag)
{
    writer.writeByte(static_cast<std::uint8_t>(tag));
}

void writeBool(BinaryWriter& writer, const std::optional<bool>& value)
{
    // Keeps three states apart: no value is the null tag alone, while false and true are the
    // boolean tag followed by a 0 or 1 byte.
    if (!value) {
        writeTag(writer, StoreValueTag::null);
        return;
    }
    writeTag(writer, StoreValueTag::boolean);
    writer.writeByte(*value ? 1 : 0);
}

void writeJson(BinaryWriter& writer, const boost::json::value& value)
{
    if (value.is_null())
        writeTag(writer, StoreValueTag::null);
    else
        writer.writeNullableText(QString::fromStdString(boost::json::serialize(value)));
}

boost::json::value readJson(BinaryReader& reader)
{
    const auto text = storeValueAsText(reader.readValue());
    if (!text)
        return nullptr;
    boost::system::error_code ec;
    boost::json::value v = parseExactly(text->toStdString(), ec);
    if (ec)
        throw StoreFormatError("A stored JSON value does not parse.");
    return v;
}

std::optional<bool> storeValueAsBool(const StoreValue& value)
{
    // Other tags are not converted, so a stored number or text gives no value instead of false.
    if (value.tag == StoreValueTag::boolean)
        return value.boolean;
    return std::nullopt;
}

} // namespace mirvex
