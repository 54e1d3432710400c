#include "solutiontext.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The window's captions as a command leaves them: the layout's, with the two
// values shown.
std::u16string Told(std::u16string x, std::u16string y)
{
    std::map<ControlId, std::u16string> captions;
    for (const ControlLayout& row : kMainFormControls)
        captions[row.id] = std::u16string(row.caption);
    captions[ControlId::Label7] = std::move(x);
    captions[ControlId::Label8] = std::move(y);
    return SolutionText([&captions](ControlId id) { return captions.at(id); });
}

} // namespace

TEST(SolutionText, EachValueAfterItsNameXFirstAndNothingWhileAValueIsMissing)
{
    const struct {
        std::u16string x;
        std::u16string y;
        std::u16string told;
    } cases[] = {
        {u" 2", u" 1", u"X= 2 Y= 1"},
        {u"-1.42040816326531", u" 1.00001113294126E+160", u"X=-1.42040816326531 Y= 1.00001113294126E+160"},
        {u"", u"", u""},      // after a clear
        {u" 2", u"", u""},    // between the two values of one command
        {u"", u" 1", u""},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Told(c.x, c.y) == c.told) << ToUtf8(c.x) << " and " << ToUtf8(c.y);
}
