#pragma once

#include "pages/document_host.h"

// The main window's document state as a plain switch.
class CFakeDocumentHost : public IDocumentHost {
public:
    explicit CFakeDocumentHost(bool open = true) : m_open(open) {}
    bool IsDocumentOpen() const override { return m_open; }
    void SetDocumentOpen(bool open) { m_open = open; }

private:
    bool m_open;
};
