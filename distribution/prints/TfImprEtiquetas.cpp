/*
 * Prints parcel labels and return labels for the shipment on the current row of the shared
 * tbEnvios. bAceptaClick drives the work: it waits for a label printer to be configured, runs
 * imprimeEtiquetas, closes the window if it is on screen, runs imprimeDevoluciones and records
 * where the next A4 sheet starts. ImprimeEtiquetasEnvio is the entry for other callers: it loads
 * the shipment, sets the options and either prints at once or opens the window. The options must
 * be set before bAceptaClick, which reads them while printing.
 */
#include "distribution/prints/TfImprEtiquetas.h"

#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/EtiquetasCliente.h"
#include "framework/forms/EtiquetasEnvio.h"
#include "framework/forms/appEtiquetas.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/RegularMask.h"
#include "shipments/routines/CargasEnvio.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// A blank box or anything else that is not an integer throws instead of counting as 0. The
// exception leaves through bAceptaClick, whose guard frees the window for another try.
int numeroBulto(const QLineEdit& edit)
{
    bool ok = false;
    const int n = edit.text().toInt(&ok);
    if (!ok)
        throw core::ConversionError(u"'%1' no es un valor entero válido"_s.arg(edit.text()));
    return n;
}

// A single space stands for "no value" in the query parameters, as in the two customer parameters
// of imprimeDevoluciones.
QString oBlanco(const QString& texto)
{
    return texto.isEmpty() ? u" "_s : texto;
}

// Gives null for a closed table, so that CopiaDatosEnvio is handed only the detail tables that are
// open.
const MemTable* abierta(const MemTable& t)
{
    return t.isActive() ? &t : nullptr;
}

} // namespace

TfImprEtiquetas::TfImprEtiquetas(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprEtiquetas"_s);
    setWindowTitle(u"Impresión de etiquetas"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout();
    auto* total = new QLabel(u"Total bultos:"_s, contenido);
    lbTB = new QLabel(u"0"_s, contenido);
    lbTB->setObjectName(u"lbTB"_s);
    QFont negrita = lbTB->font();
    negrita.setBold(true);
    lbTB->setFont(negrita);
    meDesde = new QLineEdit(contenido);
    meDesde->setObjectName(u"meDesde"_s);
    meHasta = new QLineEdit(contenido);
    meHasta->setObjectName(u"meHasta"_s);
    for (QLineEdit* e : {meDesde, meHasta})
        widgets::setRegularMask(*e, u"[0-9]{0, 3}"_s);
    rejilla->addWidget(total, 0, 0);
    rejilla->addWidget(lbTB, 0, 1);
    rejilla->addWidget(new QLabel(u"Desde:"_s, contenido), 1, 0);
    rejilla->addWidget(meDesde, 1, 1);
    rejilla->addWidget(new QLabel(u"Hasta:"_s, contenido), 2, 0);
    rejilla->addWidget(meHasta, 2, 1);
    columna->addLayout(rejilla);
    auto* botones = new QHBoxLayout();
    botones->addStretch();
    bAcepta = new QPushButton(u"&Imprimir"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    bCancela = new QPushButton(u"Cerrar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(bAcepta);
    botones->addWidget(bCancela);
    columna->addLayout(botones);
    setContenido(contenido);
    resize(320, 170);
    connect(bAcepta, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAceptaClick(); }); });
    connect(bCancela, &QPushButton::clicked, this, &QDialog::reject);
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    // F12 goes through the button's click, so it takes the same EjecutaComando path and does
    // nothing while the button is disabled.
    connect(f12, &QShortcut::activated, bAcepta, &QPushButton::click);
}

// The label is also where the total is stored: imprimeEtiquetas converts its text back to a
// number, so it must hold digits alone.
void TfImprEtiquetas::setTotalBultos(int total)
{
    lbTB->setText(QString::number(total));
    meDesde->setText(u"1"_s);
    meHasta->setText(QString::number(total));
}

void TfImprEtiquetas::FormShow()
{
    TfFormBase::FormShow();
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    // A closed or empty table counts as 0 parcels, which leaves the range at 1 to 0.
    setTotalBultos(envios.isActive() && !envios.isEmpty() ? envios.value(u"I_BUL"_s).toInt() : 0);
    meDesde->setFocus(Qt::OtherFocusReason);
}

void TfImprEtiquetas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (QLineEdit* e : {meDesde, meHasta})
        setAyudaTeclado(e, u"[F12] Imprimir, [Esc] Cerrar"_s);
}

void TfImprEtiquetas::bAceptaClick()
{
    if (m_imprimiendo)
        return;
    m_imprimiendo = true;
    // Clears the flag on every way out, including the exception for a bad range; left set, it
    // would block all later prints from this window.
    const auto libera = qScopeGuard([this] { m_imprimiendo = false; });

    // Asks again until a label printer is configured; giving up the configuration closes the
    // window with nothing printed.
    while (FaltaImpresoraEtiquetas()) {
        if (!AbreConfiguracionLocal(NomMenu(), CaptionMenu())) {
            reject();
            return;
        }
    }
    int saltadas = 0;
    const bool impresas = imprimeEtiquetas(saltadas);
    // The window may be running without being shown, as for a shipment of one parcel, and then
    // there is nothing to close. After a print that did not go through it stays open with the
    // focus on the range.
    if (impresas && isModal() && isVisible())
        accept();
    else if (!impresas)
        meDesde->setFocus(Qt::OtherFocusReason);
    imprimeDevoluciones();
    // The blank positions before the first label count as rows of the sheet.
    if (m_imprimeA4 && impresas) {
        // Quadrants run from 1 to 4, so a remainder of 0 means the fourth. With 2 skipped and 3
        // records, 6 % 4 gives 2; with 2 and 1, 4 % 4 gives 0 and 4 is stored.
        const int siguiente = (saltadas + fcdmConsultas->tbConsImprEtiq.recordCount() + 1) % 4;
        SesionActiva.CuadranteInicioA4 = siguiente == 0 ? 4 : siguiente;
    }
}

bool TfImprEtiquetas::imprimeEtiquetas(int& saltadas)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    MemTable& envios = m.tbEnvios;
    const TEtiquetasCliente etiquetas =
        ObtieneEtiquetasCliente(envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_CLI"_s).toString());
    // Both ends are converted before any data is copied, so a bad range stops the print with the
    // label tables untouched.
    const int desde = numeroBulto(*meDesde);
    const int hasta = numeroBulto(*meHasta);
    const int total = lbTB->text().toInt();
    CopiaDatosEnvio(envios, abierta(m.tbConsSegDirEnv), abierta(m.tbEnvBultos), nullptr, abierta(m.tbEnvRef), desde, hasta, {}, false);
    envios.first();
    CargaInformeEtiquetas(m_transito, etiquetas);
    if (m_imprimeA4) {
        // Starting at quadrant 3 skips 2 positions, at quadrant 1 none. Without A4 the caller's 0
        // stands.
        saltadas = SesionActiva.CuadranteInicioA4 - 1;
        PreparaEtiquetasA4(fcdmConsultas->tbConsImprEtiq, saltadas);
    }
    return ImprimeEtiquetasBultos(desde, hasta, total, false);
}

void TfImprEtiquetas::imprimeDevoluciones()
{
    if (SesionActiva.TipoLogin >= LoginKind::Other || !m_imprimeDevolucion)
        return;
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const QString ageCargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    const QString albaran = envios.value(u"V_ALBARAN"_s).toString();
    const TEtiquetasCliente etiquetas = ObtieneEtiquetasCliente(ageCargo, envios.value(u"V_COD_CLI"_s).toString());
    if (!etiquetas.ImprimeEtiquetaDev)
        return;
    MemTable& devoluciones = fcdmConsultas->tbConsEnviosImpEtiquetasDev;
    devoluciones.setParam(u"V_COD_AGE_IMPR"_s, oBlanco(SesionActiva.CodAgencia));
    devoluciones.setParam(u"V_COD_USU_IMPR"_s, oBlanco(SesionActiva.CodUsuario));
    devoluciones.setParam(u"V_COD_CLI_IMPR"_s, u" "_s);
    devoluciones.setParam(u"V_COD_CLI_DEP_IMPR"_s, u" "_s);
    // A delivery note is looked up together with its charge branch, the same pair that identifies
    // the shipment in ImprimeEtiquetasEnvio.
    const QString filtro = u" and (EAD.V_COD_AGE_CARGO = "_s + querytext::quoted(ageCargo) + u" and "_s + u" EAD.V_ALBARAN = "_s + querytext::quoted(albaran) + u")"_s;
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&devoluciones, nullptr, filtro}}, ServiceKind::ConsultasService);
    CargaInforme(u"ConsImprEtiqDev"_s, etiquetas.EtiquetaDev, false);
    // The rows are already fetched and the template loaded; the table has to be registered with
    // the engine before the print reads it.
    MotorInformes().addDataSet(reporting::Report::dataSetNameOf(u"dsConsImprEtiqDev"_s), &devoluciones);
    ImprimeEnImpresoraLocal(false, true);
    // If the parcel labels have already closed the window it is no longer visible, and it is not
    // accepted twice.
    if (isModal() && isVisible())
        accept();
}

void ImprimeEtiquetasEnvio(const QString& ageCargo, const QString& albaran, const QString& nomMenu, const QString& captionMenu,
                           const QString& transito)
{
    if (albaran.isEmpty())
        return;
    CargasEnvio cargas(*fClientDataModule, *fcdmMantenimientos, *fcdmConsultas);
    cargas.CargaEnvio({ageCargo, QString(), albaran}, true);
    dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
    // Reached without rows when no shipment was loaded; there is nothing to print.
    if (!envios.isActive() || envios.isEmpty())
        return;
    // The window has no parent, so the unique_ptr owns it and destroys it on return or on an
    // exception.
    const std::unique_ptr<TfImprEtiquetas> etiquetas(TfFormBase::Nuevo<TfImprEtiquetas>());
    etiquetas->setImprimeA4(false);
    etiquetas->setImprimeDevolucion(false);
    etiquetas->setTransito(transito);
    etiquetas->setNomMenu(nomMenu);
    etiquetas->setCaptionMenu(captionMenu);
    // With one parcel there is no range to choose and the window is not shown. FormShow therefore
    // does not run, and the total and range 1 to 1 are set by hand. Any other count, 0 included,
    // opens the window, where FormShow sets them.
    if (envios.value(u"I_BUL"_s).toInt() == 1) {
        etiquetas->setTotalBultos(1);
        etiquetas->bAceptaClick();
    } else {
        etiquetas->exec();
    }
}
