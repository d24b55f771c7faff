#include "distribution/closing/TfReintroduccionMercancia.h"

#include "data/AppComCanales.h"
#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "distribution/closing/LecturasCierre.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/IConsultasService.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr ColumnaLectura kColumnasEstacionados[] = {
    {"V_COD_AGE_CARGO", "Cargo"},
    {"V_COD_AGE_ORI", "Origen"},
    {"V_ALBARAN", "Albarán"},
    {"V_REF", "Referencia"},
    {"V_REF_2", "Referencia 2"},
    {"V_REF_3", "Referencia 3"},
    {"V_COD_AGE_DES", "Cód. agencia destino"},
    {"V_NOM_AGE_DES", "Nom. agencia destino"},
    {"D_FEC_ESTACIONAMIENTO", "F.Estacionamiento"},
    {"D_FEC_HORA_CONCERTADA", "F. Concertada"},
    {"V_COD_CLI", "Cód.Cliente"},
    {"V_NOM", "Cliente"},
    {"V_NOM_DES", "Destinatario"},
    {"V_DIR_DES", "Dirección"},
    {"V_CP_DES", "C.Postal"},
    {"V_POB_DES", "Población"},
    {"B_REETIQUETAR", "Reetiquetar"},
};

} // namespace

TfReintroduccionMercancia::TfReintroduccionMercancia(QWidget* parent)
    : TfInfLecturaBase(parent, u"fReintroduccionMercancia"_s, u"Reintroducción de mercancía a reparto"_s, u"lbReintroduccion"_s, QString(),
                       fcdmConsultas->tbInfEstacionados, kColumnasEstacionados)
{
    lbReintroduccion = pnEnvio->lbTipo;
    grdInfBase()->columnByField(u"V_COD_AGE_ORI"_s)->setVisible(false);
}

void TfReintroduccionMercancia::cargaTabla(const QString& filtro)
{
    std::optional<QByteArray> flujo;
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->InfEstacionados(filtro, flujo);
    CargaTablaDeStream(*m_tabla, flujo.value_or(QByteArray()));
}

void TfReintroduccionMercancia::meEnvioEnter()
{
    if (!m_tabla->isActive())
        return;
    const std::optional<TCodigoBulto> bulto = pnEnvio->leeBulto();
    if (!bulto)
        return;
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodUsu"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"vCodAgeUsu"_s, SesionActiva.CodAgenciaLogin);
    AnadeParametro(entrada, u"vCodAgeCargo"_s, bulto->AgeCargo);
    AnadeParametro(entrada, u"vAlbaran"_s, bulto->Albaran);
    AnadeParametro(entrada, u"vBul"_s, bulto->Bulto);
    const TResultadoCierre r = TResultadoCierre::DeSalida(EjecutaProcedimiento(u"PA_REINTRODUCE_REPARTO"_s, std::move(entrada)));
    const TPanelLectura panel = PanelReintroduccion(r, meEnvio->text());
    if (panel.QuitaFila) {
        if (m_tabla->locate(u"V_COD_AGE_CARGO;V_ALBARAN"_s, {core::Variant(bulto->AgeCargo), core::Variant(bulto->Albaran)}))
            m_tabla->deleteRecord();
    }
    pnEnvio->muestraCierre(panel, *bulto, [this] { bbtnAplicarFiltroClick(); });
    meEnvio->setFocus(Qt::OtherFocusReason);
}

void TfReintroduccionMercancia::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const QString clave = u"InfReintroduce"_s;
    CargaInforme(clave, 0, false);
    AsignaTextoInforme(u"mMemoHasta"_s, cdeHasta->date() ? cdeHasta->date()->date().toString(u"dd/MM/yyyy"_s) : QString());
    AsignaTextoInforme(u"mMemoFecha"_s, u"Fecha concertada"_s);
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, true);
}
