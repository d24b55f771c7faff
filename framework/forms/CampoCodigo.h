#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QWidget;
class TfFormBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

// A code field of a lookup table with its description beside it: the code edit with its ellipsis
// and the read-only description, which takes no focus.
//
// Two kinds are made. A lookup field: leaving the code when it changed looks it up under the filter
// (V_COD), showing the description (V_DES unless set), and empties both for an unknown code; the
// ellipsis opens the table's list form under the filter, sorted by the description, and fills both;
// the table and the filter are asked each time. A header field: its label beside, the three named
// "lb", "bebd" and "ed" before a suffix, the ellipsis named "Buscar"; its owner handles the exit and
// the ellipsis. The owner of either kind owns it; UI thread only.
class CampoCodigo : public QObject {
public:
    // A lookup field: the code edit (with its ellipsis) and the description, named as given, in a row.
    CampoCodigo(TfFormBase& form, QWidget& padre, const QString& nombreCodigo, const QString& nombreDescripcion, const QString& pista,
                std::function<dataset::MemTable&()> tabla, const QString& claseLista, std::function<QString()> filtro);
    // A header field of the caption given, neither bound nor laid out.
    CampoCodigo(QObject& dueno, QWidget& padre, const QString& sufijo, const QString& caption);

    // A twin of a header field in the same parents (another row's value in the same place): the
    // same label, its own code edit and description, unnamed, neither bound nor laid out.
    CampoCodigo* Gemelo();

    QLabel* etiqueta() const { return m_etiqueta; }
    widgets::ButtonEdit* codigo() const { return m_codigo; }
    widgets::TextEdit* descripcion() const { return m_descripcion; }
    // The row of a lookup field; none for a header field.
    QHBoxLayout* fila() const { return m_fila; }
    // The label (when there is one), the code and the description: the controls a hint covers.
    QList<QWidget*> controles() const;
    // The three are enabled or disabled together.
    void setHabilitado(bool habilitado);
    void setCampoDescripcion(const QString& campo) { m_campoDescripcion = campo; }
    // What the owner does once a lookup field's code was looked up on leaving it changed (false) or
    // chosen in its list (true).
    void setTrasElegir(std::function<void(bool lista)> trasElegir) { m_trasElegir = std::move(trasElegir); }
    // The menu entry whose name and caption a lookup field's list opens with (its rights), in place
    // of the form's.
    void setMenuLista(const QString& nomMenu, const QString& captionMenu)
    {
        m_nomMenuLista = nomMenu;
        m_captionMenuLista = captionMenu;
    }

    // The code's description from its lookup table (V_COD) under the condition given; a table not
    // open leaves it empty.
    void Describe(dataset::MemTable& tabla, const QString& columna, const QString& filtro = {}) const;

    void Exit();
    void ButtonClick();

private:
    CampoCodigo(QObject& dueno, QWidget& padre, const QString& pista, QLabel* etiqueta);

    TfFormBase* m_form = nullptr;
    std::function<dataset::MemTable&()> m_tabla;
    QString m_claseLista;
    std::function<QString()> m_filtro;
    QString m_campoDescripcion = QStringLiteral("V_DES");
    std::function<void(bool)> m_trasElegir;
    QString m_nomMenuLista;
    QString m_captionMenuLista;
    QLabel* m_etiqueta = nullptr;
    widgets::ButtonEdit* m_codigo = nullptr;
    widgets::TextEdit* m_descripcion = nullptr;
    QHBoxLayout* m_fila = nullptr;
};
