#include "editor/document_state.h"

#include <gtest/gtest.h>

TEST(DocumentState, KindsAndTheOpenRule) {
    struct Case {
        const char* path;
        int isNew;
        CDocumentState::Kind kind;
        bool open;
    };
    const Case cases[] = {
        {"", 0, CDocumentState::Kind::NoDocument, false},
        {"", 1, CDocumentState::Kind::NewDocument, true},
        {"/tmp/a.epfx", 0, CDocumentState::Kind::FileDocument, true},
        // Only emptiness matters, not the text.
        {" ", 0, CDocumentState::Kind::FileDocument, true},
    };
    for (const Case& c : cases) {
        CDocumentState state;
        state.m_filePath = QString::fromUtf8(c.path);
        state.m_isNewDocument = c.isNew;
        EXPECT_EQ(state.GetKind(), c.kind) << c.path << " " << c.isNew;
        EXPECT_EQ(state.IsOpen(), c.open) << c.path << " " << c.isNew;
    }
}

TEST(DocumentState, StartsWithNoDocument) {
    const CDocumentState state;
    EXPECT_EQ(state.GetKind(), CDocumentState::Kind::NoDocument);
    EXPECT_FALSE(state.IsOpen());
}
