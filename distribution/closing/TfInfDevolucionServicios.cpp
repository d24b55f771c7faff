/*
 * Sends scanned parcel labels to the server, which generates a return for each, working against a
 * list fetched beforehand. The base class applies the filter and calls cargaTabla, which fills the
 * table and stores the server's selection in m_seleccion. meEnvioEnter passes that selection back
 * with the label, so it does nothing until a list is loaded. PanelDevolucion turns the reply into
 * flags that decide on sound, message, printing and a new fetch.
 */
#include "distribution/closing/TfInfDevolucionServicios.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "distribution/closing/LecturasCierre.h"
#include "base/appSonidos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/appReports.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// Read once by the base constructor, in this order. V_ALBARAN has to stay in the list, because the
// base looks that column up for its footer count.
constexpr ColumnaLectura kColumnasDevolucion[] = {
    {"V_COD_AGE_CARGO", "Agencia cargo"},
    {"V_COD_AGE_ORI", "Agencia origen"},
    {"V_ALBARAN", "Albarán"},
    {"V_COD_TIPO_EST", "Código estado"},
    {"V_DES_TIPO_EST", "Descripción estado"},
    {"V_COD_TIPO_ACTU", "Código tipo actuación"},
    {"V_DES_TIPO_ACTU", "Tipo actuación"},
    {"V_REF", "Referencia"},
    {"V_REF_2", "Referencia 2"},
    {"V_REF_3", "Referencia 3"},
    {"D_FEC_ESTACIONAMIENTO", "Fecha estacionamiento"},
    {"V_COD_AGE_DES", "Cód. agencia destino"},
    {"V_NOM_AGE_DES", "Nom. agencia destino"},
    {"V_COD_CLI", "Código cliente"},
    {"V_NOM_CLI", "Cliente"},
    {"V_NOM_DES", "Destinatario"},
    {"V_DIR_DES", "Dirección destinatario"},
    {"V_CP_DES", "Código postal destinatario"},
    {"V_POB_DES", "Población destinatario"},
    {"D_FEC_ESTADO_PARA_DEVOLVER", "Fecha/hora estado"},
};

} // namespace

// The return's labels print with the pickup-label template.
TfInfDevolucionServicios::TfInfDevolucionServicios(QWidget* parent)
    : TfInfLecturaBase(parent, u"fInfDevolucionServicios"_s, u"Informe de devolución de servicios"_s, u"lbDevolucion"_s, u"R"_s,
                       fcdmConsultas->tbInfDevolucionServicios, kColumnasDevolucion)
{
    lbDevolucion = pnEnvio->lbTipo;
    grdInfBase()->setCellDoubleClickHandler([this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

// Only the load is inside the try: an exception from the service call leaves this method, and the
// token has already been cleared by then.
void TfInfDevolucionServicios::cargaTabla(const QString& filtro)
{
    std::optional<QByteArray> flujo;
    m_seleccion.clear();
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->InfDevolucionServicios(filtro, flujo, m_seleccion);
    try {
        CargaTablaDeStream(*m_tabla, flujo.value_or(QByteArray()));
    } catch (const core::Exception& e) {
        // A table left open by a failed load is closed, so the isActive checks in meEnvioEnter and
        // acIrEnvioExecute see that there is no list.
        if (m_tabla->isActive())
            m_tabla->close();
        MuestraMensaje(QString(), e.message(), 0, MB_OK);
    }
}

void TfInfDevolucionServicios::meEnvioEnter()
{
    if (!m_tabla->isActive())
        return;
    const std::optional<TCodigoBulto> bulto = pnEnvio->leeBulto();
    if (!bulto)
        return;
    // The label is already parsed into bulto, so the edit is empty for the next one even if the
    // server call throws.
    meEnvio->clear();
    TResultadoDevolucion r;
    int idNoAdm = 0;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->GeneraDevolucionServicio(
        bulto->AgeCargo, QString(), bulto->Albaran, bulto->Bulto, m_seleccion, r.CodError, r.CodErrorEnv, idNoAdm, r.CodErrorTraz, r.AgeCargo,
        r.AgeOri, r.Albaran, r.Estacionar, r.FechaEstacionar);
    const TPanelLectura panel = PanelDevolucion(r, bulto->AgeCargo, bulto->Albaran);
    pnEnvio->aplica(panel);
    if (panel.Suena == TPanelLectura::Sonido::Error)
        ReproduceSonidoError();
    if (!panel.CajaInformacion.isEmpty())
        MuestraMensaje(rsgInformacion, panel.CajaInformacion, MB_ICONINFORMATION, MB_OK);
    // The codes remembered are those of the reply, not the ones read from the label.
    if (panel.Recuerda)
        pnEnvio->recuerda(r.AgeCargo, r.Albaran);
    if (panel.ImprimeYa)
        pnEnvio->imprime();
    // Applying the filter again replaces both the table and m_seleccion, so the next label travels
    // with the new selection.
    if (panel.Refresca)
        bbtnAplicarFiltroClick();
    // Comes last because a refresh disables the edit for a while, and a disabled widget loses the
    // focus.
    meEnvio->setFocus(Qt::OtherFocusReason);
}

void TfInfDevolucionServicios::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const QString clave = u"InfDevServicios"_s;
    CargaInforme(clave, 0, false);
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, true);
}
