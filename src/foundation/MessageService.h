#pragma once
// Messages the engine shows the user (a format it cannot read, ...). The program installs a handler
// that shows a message box; the command-line tool prints; tests install one that records the text.
#include <functional>
#include <string>

using TMessageHandler = std::function<void(const std::string& Text)>;

void ShowMessage(const std::string& Text);
// Returns the handler it replaces, so a caller can put it back.
TMessageHandler SetMessageHandler(TMessageHandler Handler);
