/*
 * Compile-time checks of the layout tables: each static_assert below fails the build when an edit
 * to the tables breaks the rule its function tests.
 */
#include "formlayout.h"

// What the platforms rely on, checked where the table is compiled.
namespace {

consteval bool IdsIndexTheTable()
{
    for (std::size_t i = 0; i < kMainFormControls.size(); ++i) {
        if (static_cast<std::size_t>(kMainFormControls[i].id) != i)
            return false;
    }
    return true;
}

// A row's container must be a group box with a smaller id, so it is built first: Frame1 (5) before
// Text1 (6).
consteval bool ContainersComeFirst()
{
    for (const ControlLayout& row : kMainFormControls) {
        if (row.container && (LayoutOf(*row.container).kind != ControlKind::GroupBox ||
                              *row.container >= row.id))
            return false;
    }
    return true;
}

// Counts how often each id appears; a control left out or listed twice leaves a count of 0 or 2.
consteval bool ReadingOrderHoldsEachControlOnce()
{
    std::array<int, kMainFormControls.size()> seen{};
    for (ControlId id : kReadingOrder)
        ++seen[static_cast<std::size_t>(id)];
    return std::all_of(seen.begin(), seen.end(), [](int count) { return count == 1; });
}

static_assert(IdsIndexTheTable());
static_assert(ReadingOrderHoldsEachControlOnce());
static_assert(ContainersComeFirst());
// Tab moves by rising tabIndex, e.g. Text1 (0) before Command1 (6).
static_assert(std::is_sorted(kFocusOrder.begin(), kFocusOrder.end(),
                             [](ControlId a, ControlId b) { return LayoutOf(a).tabIndex < LayoutOf(b).tabIndex; }));

} // namespace
