#pragma once

// A window without a toolkit: it holds the six fields' texts and the two result
// labels' captions, and writes down every operation the handlers ask of it, in
// the order they ask, as readable UTF-8 lines. It refuses what no platform
// window has to do, a caption for a label that shows no result, and writes the
// refusal down instead, where every test that compares the lines sees it.

#include "formlayout.h"
#include "utf8.h"
#include "windowingoperations.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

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
        log.push_back("set " + Name(field) + " \"" + ToUtf8(text) + "\"");
        fields[FieldIndex(field)] = text;
    }

    void SetLabelCaption(ControlId label, std::u16string_view caption) override
    {
        const auto result = std::find(kResultLabels.begin(), kResultLabels.end(), label);
        if (result == kResultLabels.end()) {
            log.push_back("refused caption " + Name(label) + ": it shows no result");
            return;
        }
        log.push_back("caption " + Name(label) + " \"" + ToUtf8(caption) + "\"");
        results[static_cast<std::size_t>(result - kResultLabels.begin())] = caption;
    }

    void SetFocus(ControlId control) override { log.push_back("focus " + Name(control)); }

    void ShowMessage(std::u16string_view prompt) override { log.push_back("message \"" + ToUtf8(prompt) + "\""); }

private:
    static std::string Name(ControlId id) { return std::string(LayoutOf(id).name); }

    static std::size_t FieldIndex(ControlId field)
    {
        return static_cast<std::size_t>(field) - static_cast<std::size_t>(ControlId::Text1);
    }
};
