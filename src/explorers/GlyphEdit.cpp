/*
 * A picture property is edited by loading the value's image into a modal TPicEditForm. On OK, the
 * subclass's Store writes the form's image back and the host is notified; a cancel leaves the
 * value and the host untouched.
 */
#include "explorers/GlyphEdit.h"

#include "explorers/PicEditForm.h"

QString TGlyphEdit::GetValue() const { return PictureValueText(Value()); }

QImage TGlyphEdit::Picture() const
{
    const TPropertyValue value = Value();
    const std::any* graphic = std::get_if<std::any>(&value);
    // A value that is not std::any, or an any that holds no QImage, gives a null image.
    const QImage* image = graphic ? std::any_cast<QImage>(graphic) : nullptr;
    return image ? *image : QImage();
}

void TGlyphEdit::Edit()
{
    TPicEditForm form(Host().DialogParent());
    // Our instances are not named components: the caption is the property's name alone.
    form.setWindowTitle(GetName());
    Load(form);
    if (form.exec() != QDialog::Accepted) return;
    Store(form);
    Modified();
}

void TPictureEdit::Load(TPicEditForm& Form) const { Form.SetImage(Picture()); }

void TPictureEdit::Store(const TPicEditForm& Form) { SetPropertyValue(std::any(Form.Image())); }

void TBitmapEdit::Store(const TPicEditForm& Form)
{
    const QImage& image = Form.Image();
    SetPropertyValue(std::any(image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32)));
}
