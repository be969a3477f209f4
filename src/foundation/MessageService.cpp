/*
 * Keeps one process-wide message handler, by default a stderr printer; TMessageCapture swaps in a
 * recorder, then restores the previous handler and replays its messages.
 */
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
    // An empty handler silences messages rather than throwing.
    if (auto& handler = CurrentHandler()) handler(Text);
}

TMessageHandler SetMessageHandler(TMessageHandler Handler)
{
    TMessageHandler old = std::move(CurrentHandler());
    CurrentHandler() = std::move(Handler);
    return old;
}

TMessageCapture::TMessageCapture()
    : FPrevious(SetMessageHandler([this](const std::string& Text) { FMessages.push_back(Text); }))
{
}

TMessageCapture::~TMessageCapture()
{
    if (!FReleased) SetMessageHandler(std::move(FPrevious));
}

void TMessageCapture::Release()
{
    if (FReleased) return;
    FReleased = true;
    // Restoring first sends the replay to the previous handler instead of back into FMessages.
    SetMessageHandler(std::move(FPrevious));
    for (const std::string& message : FMessages) ShowMessage(message);
}
