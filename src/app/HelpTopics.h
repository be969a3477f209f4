#pragma once
// Where the help context numbers of the windows (and of "What is ?") lead in the manual.
#include <span>
#include <string_view>

struct THelpTopic {
    int Context;
    std::string_view Page;  // a page of the manual, relative to its folder
};

// The compiled manual's namespace and the folder of its pages: a page's address is
// qthelp://NAMESPACE/FOLDER/PAGE.
constexpr char HELP_NAMESPACE[] = "org.tuvocad.manual";
constexpr char HELP_FOLDER[] = "manual";

// "What is ?" asks for this context.
constexpr int WHAT_IS_HELP_CONTEXT = 100;

std::span<const THelpTopic> HelpTopics();
// The page of a context number; empty for a number no window carries.
std::string_view HelpPageOfContext(int Context);
