/*
 * Lists the variants of one report in a grid and adds a second bar whose two actions export and
 * import a variant's template. FormCreate binds the grid to fcdmReports, so that pointer must be
 * set before the form is created. A click on the bar reaches pulsaOtros, which runs the matching
 * handler inside EjecutaComando. The caller sets IdInf first and reads InfBorrado afterwards.
 */
#include "framework/forms/TfManReportsDet.h"

#include "data/TableOperations.h"
#include "data/TfcdmReports.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/TfEdReportsDet.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

TfManReportsDet::TfManReportsDet(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManReportsDet"_s);
    setWindowTitle(u"Mantenimiento de informes"_s);
    if (QWidget* contenido = findChild<QWidget*>(u"pnContenido"_s)) {
        barmngOtros = CreaBarraOtros(*this, *contenido, u"barmngOtros"_s);
        connect(barmngOtros, &widgets::BarManager::triggered, this, [this](const QString& nombre) { pulsaOtros(nombre); });
    }
}

TfManReportsDet::~TfManReportsDet() = default;

void TfManReportsDet::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmReports);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmReports->tbReportsDet);
    vista->addColumn(u"grdManBaseDatosI_ID"_s, u"I_ID"_s, u"Id"_s);
    vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Descripción"_s);
    vista->addColumn(u"grdManBaseDatosCV_TIPO"_s, u"CV_TIPO"_s, u"Tipo"_s);
    // The caller has filtered the variants to its report.
    setAbreTabla(false);
    setClaseEdForm<TfEdReportsDet>();
}

void TfManReportsDet::FormShow()
{
    TfManBase::FormShow();
    m_infBorrado = false;
    PreparaDialogosInforme(tabla(), u"IM_REP"_s);
    // Null when the constructor found no pnContenido to hold the bar.
    if (barmngOtros)
        barmngOtros->action(u"bbtnImportarInf"_s)->setVisible(Modo() == TModo::moMant || Modo() == TModo::moBusqMant);
}

void TfManReportsDet::CompruebaPermisos()
{
    TfManBase::CompruebaPermisos();
    if (barmngOtros)
        barmngOtros->action(u"bbtnImportarInf"_s)->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
}

bool TfManReportsDet::BorraRegistro()
{
    // Read before the base deletes, since afterwards the current row is another one or none.
    const int id = tabla() && !tabla()->isEmpty() ? tabla()->value(u"I_ID"_s).toInt() : 0;
    const bool borrado = TfManBase::BorraRegistro();
    // Once set, the flag holds until the next FormShow. With IdInf 7, deleting 5 leaves it false,
    // deleting 7 sets it and deleting 9 keeps it.
    if (borrado && !m_infBorrado)
        m_infBorrado = id == m_idInf;
    return borrado;
}

void TfManReportsDet::pulsaOtros(const QString& nombre)
{
    QAction* action = barmngOtros->action(nombre);
    // Repeats the state set by FormShow and CompruebaPermisos, because this public method can also
    // be called without a click.
    if (!action || !action->isVisible() || !action->isEnabled())
        return;
    EjecutaComando([this, nombre] {
        if (nombre == u"bbtnExportarInf")
            bbtnExportarInfClick();
        else if (nombre == u"bbtnImportarInf")
            bbtnImportarInfClick();
    });
}

void TfManReportsDet::bbtnExportarInfClick()
{
    if (!tabla() || tabla()->isEmpty())
        return;
    PreparaDialogosInforme(tabla(), u"IM_REP"_s);
    ExportaPlantilla();
}

void TfManReportsDet::bbtnImportarInfClick()
{
    MemTable* t = tabla();
    if (!t || t->isEmpty())
        return;
    // The row enters edit state before the import, so that a refused import can be cancelled and
    // an accepted one saved.
    t->edit();
    PreparaDialogosInforme(t, u"IM_REP"_s);
    if (ImportaPlantilla())
        GrabaTabla(*t);
    else
        CancelaTabla(*t);
}
