#include "transport/sms_gsm7.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace dorvik {
namespace {

// Marks the escape position of the default table: no character maps to it.
constexpr char16_t kNoChar = 0xFFFF;

// Default alphabet: septet value -> Unicode character.
constexpr std::array<char16_t, 128> kDefault = {
    u'@',    u'\u00A3', u'$',    u'\u00A5', u'\u00E8', u'\u00E9', u'\u00F9', u'\u00EC',
    u'\u00F2', u'\u00C7', u'\n',  u'\u00D8', u'\u00F8', u'\r',    u'\u00C5', u'\u00E5',
    u'\u0394', u'_',    u'\u03A6', u'\u0393', u'\u039B', u'\u03A9', u'\u03A0', u'\u03A8',
    u'\u03A3', u'\u0398', u'\u039E', kNoChar,  u'\u00C6', u'\u00E6', u'\u00DF', u'\u00C9',
    u' ',    u'!',      u'"',    u'#',      u'\u00A4', u'%',      u'&',      u'\'',
    u'(',    u')',      u'*',    u'+',      u',',      u'-',      u'.',      u'/',
    u'0',    u'1',      u'2',    u'3',      u'4',      u'5',      u'6',      u'7',
    u'8',    u'9',      u':',    u';',      u'<',      u'=',      u'>',      u'?',
    u'\u00A1', u'A',    u'B',    u'C',      u'D',      u'E',      u'F',      u'G',
    u'H',    u'I',      u'J',    u'K',      u'L',      u'M',      u'N',      u'O',
    u'P',    u'Q',      u'R',    u'S',      u'T',      u'U',      u'V',      u'W',
    u'X',    u'Y',      u'Z',    u'\u00C4', u'\u00D6', u'\u00D1', u'\u00DC', u'\u00A7',
    u'\u00BF', u'a',    u'b',    u'c',      u'd',      u'e',      u'f',      u'g',
    u'h',    u'i',      u'j',    u'k',      u'l',      u'm',      u'n',      u'o',
    u'p',    u'q',      u'r',    u's',      u't',      u'u',      u'v',      u'w',
    u'x',    u'y',      u'z',    u'\u00E4', u'\u00F6', u'\u00F1', u'\u00FC', u'\u00E0',
};

struct ExtensionCode {
    char septet;
    char16_t character;
};

// Extension table: septet after the escape -> Unicode character.
constexpr std::array<ExtensionCode, 10> kExtension = {{
    {0x0A, u'\f'}, {0x14, u'^'}, {0x28, u'{'}, {0x29, u'}'}, {0x2F, u'\\'},
    {0x3C, u'['},  {0x3D, u'~'}, {0x3E, u']'}, {0x40, u'|'}, {0x65, u'\u20AC'},
}};

// Unicode character -> its septets (one, or escape and code).
const std::unordered_map<char16_t, std::string>& EncodeTable() {
    static const auto table = [] {
        std::unordered_map<char16_t, std::string> t;
        for (std::size_t i = 0; i < kDefault.size(); ++i)
            if (kDefault[i] != kNoChar) t.emplace(kDefault[i], std::string(1, char(i)));
        for (const ExtensionCode& e : kExtension)
            t.emplace(e.character, std::string{kGsmEscape, e.septet});
        return t;
    }();
    return table;
}

bool IsSurrogatePair(std::u16string_view text, std::size_t i) {
    return text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() &&
           text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
}

// Septets of the character at text[i]; *units tells how many UTF-16 units
// it took (a surrogate pair is one character that the alphabet lacks).
const std::string* SeptetsAt(std::u16string_view text, std::size_t i, std::size_t* units) {
    *units = IsSurrogatePair(text, i) ? 2 : 1;
    if (*units == 2) return nullptr;
    const auto& table = EncodeTable();
    auto it = table.find(text[i]);
    return it == table.end() ? nullptr : &it->second;
}

char16_t ExtensionCharacter(char septet) {
    for (const ExtensionCode& e : kExtension)
        if (e.septet == septet) return e.character;
    return u'?';
}

}  // namespace

std::string GsmEncode(std::u16string_view text) {
    std::string out;
    std::size_t units = 1;
    for (std::size_t i = 0; i < text.size(); i += units) {
        const std::string* septets = SeptetsAt(text, i, &units);
        out += septets ? *septets : std::string(1, kGsmUnknown);
    }
    return out;
}

bool IsGsmEncodable(std::u16string_view text) {
    std::size_t units = 1;
    for (std::size_t i = 0; i < text.size(); i += units)
        if (!SeptetsAt(text, i, &units)) return false;
    return true;
}

std::u16string GsmDecode(std::string_view septets) {
    std::u16string out;
    out.reserve(septets.size());
    for (std::size_t i = 0; i < septets.size(); ++i) {
        char s = char(septets[i] & 0x7F);
        if (s != kGsmEscape)
            out += kDefault[std::size_t(s)];
        else if (++i < septets.size())
            out += ExtensionCharacter(char(septets[i] & 0x7F));
        else
            out += u'?';
    }
    return out;
}

std::string PackSeptets(std::string_view septets) {
    std::string out(PackedOctets(septets.size()), '\0');
    for (std::size_t i = 0; i < septets.size(); ++i) {
        unsigned value = unsigned(septets[i]) & 0x7F;
        std::size_t bit = i * 7;
        out[bit / 8] = char(std::uint8_t(out[bit / 8]) | std::uint8_t(value << (bit % 8)));
        if (bit % 8 > 1)
            out[bit / 8 + 1] = char(value >> (8 - bit % 8));
    }
    return out;
}

std::string UnpackSeptets(std::string_view octets, std::size_t count) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t bit = i * 7;
        if (bit / 8 >= octets.size()) break;
        unsigned value = std::uint8_t(octets[bit / 8]) >> (bit % 8);
        if (bit % 8 > 1) {
            if (bit / 8 + 1 >= octets.size()) break;
            value |= unsigned(std::uint8_t(octets[bit / 8 + 1])) << (8 - bit % 8);
        }
        out += char(value & 0x7F);
    }
    return out;
}

}  // namespace dorvik
