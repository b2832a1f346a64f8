/*
 * Turns a dialog description into the bytes the dialog manager reads. BuildDialogTemplate writes
 * the header, whose fields are told apart by position alone, so the order of the calls is the
 * format. It then hands the same writer to WriteControl for each control, which maps the control's
 * kind to a window class and a style. The writer gathers the fields as bytes, and Finish copies
 * them into DWORD storage.
 */
#include "platform/win32/TemplateBuilder.h"

#include "platform/win32/Text.h"

#include <cstring>

namespace {

// Predefined window classes, by their ordinals.
constexpr WORD g_buttonClass = 0x0080;
constexpr WORD g_editClass = 0x0081;
constexpr WORD g_staticClass = 0x0082;
constexpr WORD g_comboBoxClass = 0x0085;

class CTemplateWriter {
public:
    void Word(WORD value) { Append(&value, sizeof value); }
    void Dword(DWORD value) { Append(&value, sizeof value); }
    void Short(int value)
    {
        const short s = short(value);
        Append(&s, sizeof s);
    }
    void Byte(BYTE value) { Append(&value, sizeof value); }
    void Text(const std::string& text)
    {
        const std::wstring wide = Widen(text);
        Append(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    }
    // The marker 0xFFFF tells the reader that a number follows in place of a string.
    void Ordinal(WORD value)
    {
        Word(0xFFFF);
        Word(value);
    }
    // Every item starts on a DWORD boundary.
    void Align()
    {
        while (m_bytes.size() % sizeof(DWORD) != 0)
            m_bytes.push_back(0);
    }
    std::vector<DWORD> Finish() const
    {
        // Rounded up to whole DWORDs: 62 bytes give (62 + 3) / 4 = 16 DWORDs, the last two bytes
        // zero. The storage starts on a DWORD boundary, so offsets aligned in m_bytes are aligned
        // addresses here.
        std::vector<DWORD> storage((m_bytes.size() + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
        std::memcpy(storage.data(), m_bytes.data(), m_bytes.size());
        return storage;
    }

private:
    void Append(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }

    std::vector<BYTE> m_bytes;
};

WORD ClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit: return g_editClass;
    case ControlKind::Static:
    case ControlKind::IconStatic: return g_staticClass;
    case ControlKind::ComboBox: return g_comboBoxClass;
    default: return g_buttonClass;
    }
}

DWORD WithButtonType(DWORD style, DWORD type)
{
    // A type the template already names wins. BS_PUSHBUTTON is 0, so a style without a type gets
    // the automatic one, which toggles by itself.
    return (style & BS_TYPEMASK) ? style : style | type;
}

// The window style a control of that kind is created with.
DWORD ControlStyle(const CControlTemplate& control)
{
    DWORD style = control.style | WS_CHILD;
    switch (control.kind) {
    case ControlKind::CheckBox: return WithButtonType(style, BS_AUTOCHECKBOX);
    case ControlKind::RadioButton: return WithButtonType(style, BS_AUTORADIOBUTTON);
    // The type bits hold a number, not separate flags, so the old type is cleared first; combining
    // the two could form a different type.
    case ControlKind::GroupBox: return (style & ~DWORD(BS_TYPEMASK)) | BS_GROUPBOX;
    case ControlKind::IconStatic: return (style & ~DWORD(SS_TYPEMASK)) | SS_ICON;
    // Its rows come from the dialog's memory as they are drawn (LVN_GETDISPINFO).
    case ControlKind::ListView: return style | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    default: return style;
    }
}

void WriteControl(CTemplateWriter& out, const CControlTemplate& control)
{
    out.Align();
    out.Dword(0); // help id
    out.Dword(0); // extended style
    out.Dword(ControlStyle(control));
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.w);
    out.Short(control.h);
    out.Dword(DWORD(control.id));
    if (control.kind == ControlKind::ListView)
        out.Text(Narrow(WC_LISTVIEWW));
    else
        out.Ordinal(ClassOf(control.kind));
    // An icon static names its icon resource; the dialog manager loads it.
    if (control.kind == ControlKind::IconStatic)
        out.Ordinal(WORD(control.icon));
    else
        out.Text(control.text);
    out.Word(0); // no creation data
}

} // namespace

std::vector<DWORD> BuildDialogTemplate(const CDialogTemplate& dialogTemplate)
{
    CTemplateWriter out;
    out.Word(1);      // version
    out.Word(0xFFFF); // the extended form
    out.Dword(0);     // help id
    out.Dword(0);     // extended style
    // DS_SETFONT says that font fields follow the caption; without it they would be taken for the
    // first item.
    out.Dword(dialogTemplate.style | DS_SETFONT);
    // The dialog manager reads this many items, so the count must match the loop below.
    out.Word(WORD(dialogTemplate.controls.size()));
    out.Short(0);
    out.Short(0);
    out.Short(dialogTemplate.w);
    out.Short(dialogTemplate.h);
    out.Word(0); // no menu
    out.Word(0); // the standard dialog class
    out.Text(dialogTemplate.caption);
    out.Word(WORD(dialogTemplate.fontPoints));
    out.Word(FW_NORMAL);
    out.Byte(FALSE); // not italic
    out.Byte(DEFAULT_CHARSET);
    out.Text(dialogTemplate.fontFace);
    for (const CControlTemplate& control : dialogTemplate.controls)
        WriteControl(out, control);
    return out.Finish();
}
