#pragma once
// The picture editors: the value reads "(None)" or the graphic's class, and "..." edits the picture in the
// picture window.
#include <QImage>

#include "explorers/PropertyEditor.h"

class TPicEditForm;

class TGlyphEdit : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    QString GetValue() const override;
    TPropertyAttributes GetAttributes() const override { return paDialog | paReadOnlyText; }
    void Edit() override;

protected:
    virtual void Load(TPicEditForm& Form) const = 0;
    virtual void Store(const TPicEditForm& Form) = 0;
    QImage Picture() const;
};

// Copies the whole picture in and out.
class TPictureEdit : public TGlyphEdit {
public:
    using TGlyphEdit::TGlyphEdit;

protected:
    void Load(TPicEditForm& Form) const override;
    void Store(const TPicEditForm& Form) override;
};

// Stores a plain 32-bit bitmap of whatever the window shows.
class TBitmapEdit : public TPictureEdit {
public:
    using TPictureEdit::TPictureEdit;

protected:
    void Store(const TPicEditForm& Form) override;
};

class TIconEdit : public TPictureEdit {
public:
    using TPictureEdit::TPictureEdit;
    QString GetValue() const override { return "(TIcon)"; }
};
