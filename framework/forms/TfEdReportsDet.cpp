/*
 * Edits the description, visibility and template of one report row. Visibility has no field of its
 * own: it is derived from the user and branch codes when the form is prepared, and turned back
 * into those codes when it is saved. The designer, export and import commands each point the
 * report dialogs at the current row and its IM_REP field before they work on the template.
 */
#include "framework/forms/TfEdReportsDet.h"

#include "base/appGlobales.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kAyudaEdicion = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfEdReportsDet::TfEdReportsDet(QWidget* parent) : TfEdBase(parent)
{
    setObjectName(u"fEdReportsDet"_s);
    setWindowTitle(u"Edición de informes"_s);
    pnCodigo()->setVisible(false);

    auto* layout = new QGridLayout(pnDatos());
    auto* etiqueta = new QLabel(u"Descripción"_s, pnDatos());
    etiqueta->setObjectName(u"lblDes"_s);
    cdbeDes = new widgets::TextEdit(pnDatos());
    cdbeDes->setObjectName(u"cdbeDes"_s);
    layout->addWidget(etiqueta, 0, 0);
    layout->addWidget(cdbeDes, 0, 1);
    rgVisibilidad = new QGroupBox(u" Visibilidad "_s, pnDatos());
    rgVisibilidad->setObjectName(u"rgVisibilidad"_s);
    auto* opciones = new QVBoxLayout(rgVisibilidad);
    rbSoloUsuario = new QRadioButton(u"Sólo mi usuario"_s, rgVisibilidad);
    rbAgencia = new QRadioButton(u"Agencia"_s, rgVisibilidad);
    rbGeneral = new QRadioButton(u"General"_s, rgVisibilidad);
    // Radio buttons with the same parent exclude each other, so sharing the group box is what
    // keeps a single visibility chosen.
    for (QRadioButton* b : {rbSoloUsuario, rbAgencia, rbGeneral})
        opciones->addWidget(b);
    layout->addWidget(rgVisibilidad, 1, 0, 1, 2);
    bModRep = new QPushButton(u"Modificar informe"_s, pnDatos());
    bModRep->setObjectName(u"bModRep"_s);
    layout->addWidget(bModRep, 2, 1, Qt::AlignRight);
    connect(bModRep, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bModRepClick(); }); });
    dsDADataSource()->bind(cdbeDes, u"V_DES"_s);

    barmngOtros = CreaBarraOtros(*this, *pnDatos()->parentWidget(), u"barmngOtros"_s);
    connect(barmngOtros, &widgets::BarManager::triggered, this, [this](const QString& nombre) { pulsaOtros(nombre); });
}

TfEdReportsDet::~TfEdReportsDet() = default;

void TfEdReportsDet::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    MemTable* t = tabla();
    if (!t || !t->isActive())
        return;
    // Needs an active table, hence the return above, which also leaves the radio buttons
    // untouched.
    PreparaDialogosInforme(t, u"IM_REP"_s);
    // The user code is tested first, so a row with both codes shows as "Sólo mi usuario". A row
    // with neither is visible to everyone.
    if (!t->value(u"V_COD_USU"_s).toString().isEmpty())
        rbSoloUsuario->setChecked(true);
    else if (!t->value(u"V_COD_AGE"_s).toString().isEmpty())
        rbAgencia->setChecked(true);
    else
        rbGeneral->setChecked(true);
}

bool TfEdReportsDet::GrabaRegistro()
{
    MemTable* t = tabla();
    // Both codes are written each time, so the one not chosen is cleared. Changing from "Agencia"
    // to "Sólo mi usuario" sets V_COD_USU to the session's user and empties V_COD_AGE; "General"
    // empties both. This must come before the base call, which does the saving.
    if (t && (t->state() == MemTable::State::Edit || t->state() == MemTable::State::Insert)) {
        t->setValue(u"V_COD_USU"_s, rbSoloUsuario->isChecked() ? SesionActiva.CodUsuario : QString());
        t->setValue(u"V_COD_AGE"_s, rbAgencia->isChecked() ? SesionActiva.CodAgencia : QString());
    }
    return TfEdBase::GrabaRegistro();
}

void TfEdReportsDet::bModRepClick()
{
    MemTable* t = tabla();
    if (!t || !t->isActive())
        return;
    // The order matters: the engine is created on the report's tables, the dialogs are set to this
    // row, its template is loaded, and only then does the designer open.
    const TTablasRep tablas = ObtieneTablasInforme(false);
    CreaMotorInformes(tablas);
    PreparaDialogosInforme(t, u"IM_REP"_s);
    CargaPlantillaInforme();
    DisenaInforme();
}

void TfEdReportsDet::pulsaOtros(const QString& nombre)
{
    QAction* action = barmngOtros->action(nombre);
    // A name with no action, or one whose action is hidden or disabled, is ignored, so calling
    // this directly cannot get past the state of the bar.
    if (!action || !action->isVisible() || !action->isEnabled())
        return;
    // The name is captured by value, so the command does not depend on the caller's string.
    EjecutaComando([this, nombre] {
        MemTable* t = tabla();
        // Export and import need a current row, so an empty table ends the command here.
        if (!t || t->isEmpty())
            return;
        PreparaDialogosInforme(t, u"IM_REP"_s);
        if (nombre == u"bbtnExportarInf")
            ExportaPlantilla();
        else if (nombre == u"bbtnImportarInf")
            ImportaPlantilla();
    });
}

void TfEdReportsDet::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    setAyudaTeclado(cdbeDes, kAyudaEdicion);
    // The group takes the space bar in addition to the common editing keys, so its help is put in
    // front of the shared text.
    setAyudaTeclado(rgVisibilidad, u"[Espacio] Marcar/Desmarcar, "_s + kAyudaEdicion);
    setAyudaTeclado(bModRep, u"[Intro] Modificar, [F12] Aceptar, [Esc] Cancelar"_s);
}
