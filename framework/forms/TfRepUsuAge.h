#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QHash>

namespace widgets {
class BarManager;
class Grid;
class GridColumn;
class GridTableView;
} // namespace widgets

enum class TModoUsuAge { mouaUsuario, mouaAgencia };

template <>
struct NombresEnum<TModoUsuAge> {
    static constexpr std::array<QStringView, 2> nombres{u"mouaUsuario", u"mouaAgencia"};
};

namespace props {
// The mode as the main window's actions set it.
inline constexpr Propiedad<TModoUsuAge> ModoUsuAge{u"ModoUsuAge"};
} // namespace props

// "Definición de informes por usuario" / "por agencia": per report, the variant the login's user
// (or branch) prints with, "Defecto" when none. Each choice is saved at once in the assignment
// table (REPORTS_DET_USU or REPORTS_DET_AGE); from here the variants of a report are listed.
class TfRepUsuAge : public TfFormBase {
    Q_OBJECT
    // The mode by its name ("mouaUsuario", "mouaAgencia").
    Q_PROPERTY(QString ModoUsuAge READ nombreModoUsuAge)

public:
    explicit TfRepUsuAge(QWidget* parent = nullptr);
    ~TfRepUsuAge() override;

    TModoUsuAge ModoUsuAge() const { return m_modo; }
    void setModoUsuAge(TModoUsuAge modo) { m_modo = modo; }
    QString nombreModoUsuAge() const { return nombreDe(m_modo); }

    dataset::MemTable tbDefInfUsuAge;
    widgets::Grid* grDefInfUsuAge = nullptr;
    widgets::GridTableView* grdDefInfUsuAge = nullptr;
    widgets::GridColumn* grdDefInfUsuAgeI_ID_REP_DET = nullptr;
    widgets::BarManager* barmngRepUsuAge = nullptr;

    // The assignment table of the mode.
    dataset::MemTable& tablaAsignacion() const;
    // What the variant cell shows for a value: "Defecto" for 0, else the variant's description.
    QString textoVariante(const core::Variant& id) const;

    void pulsa(const QString& nombre);
    void bbtnVerInfClick();
    void bbtnAsociarDefectoClick();
    void grDefInfUsuAgeExit();

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;

private:
    void cargaFilas();
    // Every variant's description, whichever report it belongs to.
    void cargaVariantes();
    // The before-post of the local row: its choice saved in the assignment table; a refused save
    // puts the row's former choice back.
    void grabaAsignacion(dataset::MemTable& fila);
    // Sets the local row to the default template without saving an assignment.
    void ponDefecto();
    // The variants the focused row may choose, and whether it may choose.
    void preparaEditor();

    TModoUsuAge m_modo = TModoUsuAge::mouaUsuario;
    bool m_editable = false;
    QMetaObject::Connection m_focoConexion;
    QHash<int, QString> m_variantes;
};
