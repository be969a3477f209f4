#pragma once
// Messages the engine shows the user (a format it cannot read, ...). The program installs a handler
// that shows a message box; the command-line tool prints; tests install one that records the text.
#include <functional>
#include <string>
#include <vector>

using TMessageHandler = std::function<void(const std::string& Text)>;

void ShowMessage(const std::string& Text);
// Returns the handler it replaces, so a caller can put it back.
TMessageHandler SetMessageHandler(TMessageHandler Handler);

// Keeps the messages shown while it lives instead of showing them, so that a caller can decide whether
// they are the user's business after all.
class TMessageCapture {
public:
    TMessageCapture();
    ~TMessageCapture();
    TMessageCapture(const TMessageCapture&) = delete;
    TMessageCapture& operator=(const TMessageCapture&) = delete;

    const std::vector<std::string>& Messages() const { return FMessages; }
    // Puts the previous handler back and shows the kept messages through it.
    void Release();

private:
    std::vector<std::string> FMessages;
    TMessageHandler FPrevious;
    bool FReleased = false;
};
