#pragma once

#include <functional>

class QObject;
class QWidget;

// Calls changed whenever a person (or a load) changes a control inside page: text typed,
// a list choice, a check box, a slider. Connected to receiver, so it ends with it.
void ConnectEdits(const QWidget& page, QObject& receiver, const std::function<void()>& changed);
