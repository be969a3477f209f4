/*
 * Maps help context numbers to manual pages with one fixed table; lookups walk it in order, and a
 * number that is not listed gives an empty view.
 */
#include "app/HelpTopics.h"

namespace {

// clang-format off
constexpr THelpTopic HELP_TOPICS[] = {
    {WHAT_IS_HELP_CONTEXT, "whatis.html"},
    {10000,  "main-window.html"},
    {30000,  "capture.html"},
    {30010,  "earth-options-explorer.html"},
    {30020,  "overview.html"},
    {30030,  "toolbars-dialog.html"},
    {30040,  "earth-window.html"},
    {30050,  "goto-point.html"},
    {30060,  "program-options-explorer.html"},
    {30070,  "tools-window.html"},
    {30080,  "distance-tool.html"},
    {30090,  "moon-sun-tool.html"},
    {200007, "data-explorer.html"},
};
// clang-format on

}  // namespace

// The span views static storage, as do the string views in it, so both stay valid for the
// program's lifetime.
std::span<const THelpTopic> HelpTopics() { return HELP_TOPICS; }

std::string_view HelpPageOfContext(int Context)
{
    for (const THelpTopic& topic : HELP_TOPICS)
        if (topic.Context == Context) return topic.Page;
    return {};
}
