#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QWidget;
class TfFormBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
}

// A code field of a lookup table with its description beside it: leaving the code when it changed
// looks it up under the filter (V_COD), showing the description (V_DES unless set), and empties
// both for an unknown code; the ellipsis opens the table's list form under the filter, sorted by
// the description, and fills both. The
// table and the filter are asked each time. The form owns it; UI thread only.
class CampoCodigo : public QObject {
public:
    // The code edit (with its ellipsis) and the read-only description, named as given, in a row.
    CampoCodigo(TfFormBase& form, QWidget& padre, const QString& nombreCodigo, const QString& nombreDescripcion, const QString& pista,
                std::function<dataset::MemTable&()> tabla, const QString& claseLista, std::function<QString()> filtro);

    widgets::ButtonEdit* codigo() const { return m_codigo; }
    QLineEdit* descripcion() const { return m_descripcion; }
    QHBoxLayout* fila() const { return m_fila; }
    void setCampoDescripcion(const QString& campo) { m_campoDescripcion = campo; }

    void Exit();
    void ButtonClick();

private:
    TfFormBase& m_form;
    std::function<dataset::MemTable&()> m_tabla;
    QString m_claseLista;
    std::function<QString()> m_filtro;
    QString m_campoDescripcion = QStringLiteral("V_DES");
    widgets::ButtonEdit* m_codigo = nullptr;
    QLineEdit* m_descripcion = nullptr;
    QHBoxLayout* m_fila = nullptr;
};
