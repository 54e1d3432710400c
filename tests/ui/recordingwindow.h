#pragma once

// A window without a toolkit: it holds the six fields' texts and the two result
// labels' captions, and writes down every operation the handlers ask of it, in
// the order they ask, as readable UTF-8 lines.

#include "formlayout.h"
#include "windowingoperations.h"

#include <array>
#include <string>
#include <vector>

// The log is read in test output, so texts are kept as UTF-8.
inline std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class RecordingWindow : public WindowingOperations
{
public:
    std::array<std::u16string, 6> fields;  // Text1 to Text6
    std::array<std::u16string, 2> results; // Label7, Label8
    mutable std::vector<std::string> log;

    std::u16string FieldText(ControlId field) const override
    {
        log.push_back("read " + Name(field));
        return fields[FieldIndex(field)];
    }

    void SetFieldText(ControlId field, std::u16string_view text) override
    {
        log.push_back("set " + Name(field) + " \"" + Utf8(text) + "\"");
        fields[FieldIndex(field)] = text;
    }

    void SetLabelCaption(ControlId label, std::u16string_view caption) override
    {
        log.push_back("caption " + Name(label) + " \"" + Utf8(caption) + "\"");
        results[label == ControlId::Label7 ? 0 : 1] = caption;
    }

    void SetFocus(ControlId control) override { log.push_back("focus " + Name(control)); }

    void ShowMessage(std::u16string_view prompt) override { log.push_back("message \"" + Utf8(prompt) + "\""); }

private:
    static std::string Name(ControlId id) { return std::string(LayoutOf(id).name); }

    static std::size_t FieldIndex(ControlId field)
    {
        return static_cast<std::size_t>(field) - static_cast<std::size_t>(ControlId::Text1);
    }
};
