#pragma once

// What a settings page needs of the window that hosts it: whether a document is open.
// The main window implements it; page tests fake it. Pages only read it.
class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;
    virtual bool IsDocumentOpen() const = 0;
};
