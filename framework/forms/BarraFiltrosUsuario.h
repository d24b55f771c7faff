#pragma once

#include "framework/forms/FiltrosUsuario.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <utility>

class QComboBox;
class TfFormBase;

namespace widgets {
class BarManager;
}

// The user's named filters of a report window on one of its tool bars: "Aplicar filtro:" with the
// names, then "Cargar filtro seleccionado", "Guardar filtro actual" and "Borrar filtro
// seleccionado". A filter is the window's profile (what its RegistraPreferencias registers, the
// codes of its check lists, its grids) written to the filter's own file; loading runs the window's
// reset step first and its check-list restore step after, and does not run the query.
class BarraFiltrosUsuario : public QObject {
    Q_OBJECT

public:
    // The bar's buttons (component name and caption), for CreaBarraOtros.
    static QList<std::pair<QString, QString>> Botones();

    // Puts the combo, named as given, before "bbtnCargarFiltro" of the bar and answers the three
    // buttons. The buttons must already be on the bar.
    BarraFiltrosUsuario(TfFormBase& form, widgets::BarManager& barras, const QString& barra, const QString& nombreCombo);

    // Brings the window's check lists to a known state before a filter is read.
    void setReiniciaListas(std::function<void()> paso) { m_reinicia = std::move(paso); }
    // Checks the lists' items from the filter's file once it is read; the argument is the
    // GuardaListaChequeo suffix of that file (the filter's number).
    void setRestauraListas(std::function<void(const QString& sufijo)> paso) { m_restaura = std::move(paso); }

    QComboBox* Combo() const { return m_combo; }
    // The saved filters' files of the login.
    FiltrosUsuario Filtros() const;

    // The names of the list into the combo (the window's FormShow).
    void Ofrece();
    void bbtnGuardarFiltroClick();
    void bbtnCargarFiltroClick();
    void bbtnBorrarFiltroClick();

private:
    QStringList nombres() const;

    TfFormBase& m_form;
    widgets::BarManager& m_barras;
    QComboBox* m_combo = nullptr;
    std::function<void()> m_reinicia;
    std::function<void(const QString&)> m_restaura;
};
