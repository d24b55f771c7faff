#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QObject;
class TfFormBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class CurrencyEdit;
} // namespace widgets

// What the field rules of the shipment and pickup forms share: reading and writing the shown rows,
// the branch codes' padding, the list forms of the codes, the handlers of a code field, and the
// rules of a branch field and of a country field.
namespace reglascampos {

// The table is being edited or inserted into.
bool Editable(const dataset::MemTable& tabla);
// A field of the current row; empty without a row or without the field.
QString Texto(const dataset::MemTable& tabla, const QString& campo);
bool Marca(const dataset::MemTable& tabla, const QString& campo);
// Written only while the table is being edited or inserted into.
void Escribe(dataset::MemTable& tabla, const QString& campo, const core::Variant& valor);
// The address fields of a customer, department or usual address (name, telephone, postcode, town,
// street, street type, number, floor), and the same with a suffix ("_ORI", "_DES").
const QStringList& CamposDireccion();
QStringList ConSufijo(const QString& sufijo);
// The local filter of a customer's departments: its code a quoted literal, quotes doubled.
QString FiltroCliente(const QString& cliente);
// True when the row's address fields are all empty; otherwise the answer to the question in a
// "Confirmación" box (false without a question).
bool ConfirmaSobrescribir(const dataset::MemTable& fila, const QStringList& campos, const QString& pregunta);
// A query table fetched for these parameters: closed and given them when one differs.
void AlineaParametros(dataset::MemTable& tabla, const QList<std::pair<QString, QString>>& parametros);
// A branch code as stored: six digits, zeros on the left.
QString CodigoAgencia(const QString& texto);
// The list form registered for the class picks a row into destino; false without one registered
// or when nothing was picked.
bool EjecutaLista(const QString& clase, dataset::MemTable* destino, const QStringList& origen, const QStringList& campos,
                  const QStringList& camposEdits, const QList<QLineEdit*>& edits, const QString& orden, const QString& filtro,
                  bool restaura, const QString& nomMenu = {}, const QString& captionMenu = {});
// The code's exit and its ellipsis (its first button) run their handlers as commands of the window
// (contexto, which the connections live as long as).
void ConectaCodigo(QObject& contexto, widgets::ButtonEdit& codigo, std::function<void()> salida, std::function<void()> lista);

// Painted red while set (also while browsing): an amount that is not zero, a checked flag.
void PintaImporte(widgets::CurrencyEdit& importe);
void PintaMarca(QCheckBox& marca);
// The carriage forward of the row being edited: its base plus its tax, in the session's decimals.
void SumaPorteDebido(dataset::MemTable& fila);

// The filters of the active branches: the destinations row's field quotes the word.
inline constexpr auto AgenciasActivas = u"B_ACTIVA = True";
inline constexpr auto AgenciasActivasTexto = u"B_ACTIVA = 'True'";

// A branch code field bound to a row: the typed code padded and written at once, looked up among
// the branches under its filter (restoring the branches' own) when it changed since the field took
// the focus; its list picks among them sorted by name. The owner runs what follows a change.
class ReglaAgencia {
public:
    struct Contexto {
        TfFormBase& form;
        dataset::MemTable& agencias;
        std::function<dataset::MemTable&()> fila;
        QString campo;
        QLineEdit* codigo = nullptr;
        QLineEdit* descripcion = nullptr;
        QString filtro;
    };

    explicit ReglaAgencia(Contexto contexto) : m_c(std::move(contexto)) {}

    // The exit: none when the padded code is the one the field had (nothing looked up); else
    // whether, after its lookup, it still differs from it.
    std::optional<bool> Salida();
    // The list; true when a row was chosen (the code edit shows it).
    bool Lista();
    // The code differs from the one the field had when it took the focus.
    bool Cambiado() const;
    QString Codigo() const;

private:
    Contexto m_c;
};

// A country code field of a row: a country chosen or typed, other than the one the field had,
// puts its distributing branch into the row's destination branch, which is looked up (unfiltered)
// when that changes it. An unknown or emptied country leaves the branch as it was.
class ReglaPais {
public:
    struct Contexto {
        TfFormBase& form;
        dataset::MemTable& paises;
        dataset::MemTable& agencias;
        std::function<dataset::MemTable&()> fila;
        QLineEdit* codigo = nullptr;
        QLineEdit* descripcion = nullptr;
        QString campoAgencia;
        QLineEdit* descripcionAgencia = nullptr;
    };

    explicit ReglaPais(Contexto contexto) : m_c(std::move(contexto)) {}

    void Salida();
    // True when a row was chosen.
    bool Lista();

private:
    void agenciaPais();

    Contexto m_c;
};

} // namespace reglascampos
