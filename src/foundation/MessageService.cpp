#include "foundation/MessageService.h"

#include <cstdio>

namespace {

TMessageHandler& CurrentHandler()
{
    static TMessageHandler handler = [](const std::string& Text) { std::fprintf(stderr, "%s\n", Text.c_str()); };
    return handler;
}

}  // namespace

void ShowMessage(const std::string& Text)
{
    if (auto& handler = CurrentHandler()) handler(Text);
}

TMessageHandler SetMessageHandler(TMessageHandler Handler)
{
    TMessageHandler old = std::move(CurrentHandler());
    CurrentHandler() = std::move(Handler);
    return old;
}
