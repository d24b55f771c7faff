/*
 * Defines the surplus report by configuring the parcel report base: dates, filter pages, columns
 * and a command to exclude or include surplus parcels. Each page is tied on creation to members of
 * FiltroBultos, so no code here gathers the filter by hand. FormCreate fills the lists once the
 * pages exist, and ConsultaBultos turns a filter and a user into the query.
 */
#include "reports/traceability/surplus/TfInfSobras.h"

#include "base/appGlobales.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridColumn.h"
#include "reports/traceability/parcels/PaginasBultos.h"
#include "service/EnviosStructArray.h"
#include "service/IMantenimientosService.h"

#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;

namespace {

// The parentheses matter because "and" binds tighter than "or": without them an inactive state
// with V_APLICABLE = 'E' would be listed too.
const QString kFiltroEstadosSob = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;
// Same rule for incident types, whose active flag is B_ACTIVA rather than B_ACTIVO.
const QString kFiltroIncSob = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;

// The third value is the column's tag, with 0 for plain text. V_BUL, the number of one parcel, is
// left untagged, unlike the total I_BUL. B_EXCLUIR_SOBRA is also named in the constructor's
// exclusion command, so both places must agree.
const QList<TfInfBultos::Columna> kColumnasSob = {
    {"V_COD_AGE_CARGO", "Agencia Cargo", 0},
    {"V_NOM_AGE_CARGO", "Nombre agencia cargo", 0},
    {"V_COD_AGE_ORI", "Agencia Origen", 0},
    {"V_NOM_AGE_ORI", "Nombre agencia origen", 0},
    {"V_ALBARAN", "Albarán", 0},
    {"V_COD_AGE_DES", "Agencia Destino", 0},
    {"V_NOM_AGE_DES", "Nombre agencia destino", 0},
    {"V_COD_TIPO_SERV", "Tipo serv.", 0},
    {"V_COD_TIPO_EST", "Estado", 0},
    {"V_COD_PUN_LEC", "Punto Lectura", 0},
    {"V_NOM_AGE_PUN_LEC", "Nombre agencia lectura", 0},
    {"V_COD_AGE_PUN", "Agencia Lectura", 0},
    {"D_FEC_ENTR", "Fecha Entrega", Fecha},
    {"I_BUL", "Total bultos", Entero},
    {"V_BUL", "Nº de bulto", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_NOM_DES", "Destinatario", 0},
    {"V_POB_DES", "Población Destino", 0},
    {"B_IMPUTADO", "Imputado", 0},
    {"B_EXCLUIR_SOBRA", "Excluir", 0},
};

} // namespace

TfInfSobras::TfInfSobras(QWidget* parent) : TfInfBultos(u"fInfSobras"_s, u"Informe de sobras"_s, parent)
{
    creaFechas(u"Fechas de entrega"_s, FechasInfSobras());
    // The pointer to member says which part of the filter the page serves; two pages given the
    // same member would compete for it.
    m_cargo = creaLista(u"tsAgeCar"_s, u"&Cargo"_s, u"AgeCar"_s, u"Todas"_s, &FiltroBultos::ageCargo);
    m_ageOri = creaLista(u"tsAgeOri"_s, u"&Origen"_s, u"AgeOri"_s, u"Todas"_s, &FiltroBultos::ageOri);
    m_ageDes = creaLista(u"tsAgeDes"_s, u"&Destino"_s, u"AgeDes"_s, u"Todas"_s, &FiltroBultos::ageDes);
    m_ageLect = creaLista(u"tsAgeLect"_s, u"&Lectura"_s, u"AgeLect"_s, u"Todas"_s, &FiltroBultos::ageLect);
    m_tipoServ = creaLista(u"tsTipoServ"_s, u"&Tipo de servicio"_s, u"TipoServ"_s, u"Todos"_s, &FiltroBultos::tipoServ);
    // One list of states serves two opposite conditions, having passed through them or not, so the
    // page is bound to two members: one for the condition and one for the states.
    m_pasado = creaPagina<PaginaParBultos>(PaginaParBultos::Nombres{u"tsEstados"_s, u"&Estados"_s, u"chbEstadoPasado"_s, u"Haya pasado por"_s,
                                                                    u"chbEstadoNoPasado"_s, u"No haya pasado por"_s, u"chlbEstadoPasado"_s},
                                           &FiltroBultos::pasado, &FiltroBultos::estadosPasados);
    m_estadoUlt = creaLista(u"tsEstadoUlt"_s, u"&Último estado"_s, u"EstadoUlt"_s, u"Todos"_s, &FiltroBultos::estadoUlt);
    m_incidencias = creaPagina<PaginaParBultos>(
        PaginaParBultos::Nombres{u"tsIncidencias"_s, u"&Incidencias"_s, u"chbUltimaInciSea"_s, u"Última incidencia sea"_s, u"chbUltimaInciNoSea"_s,
                                 u"Última incidencia no sea"_s, u"chlbTipoIncidencias"_s},
        &FiltroBultos::incidencia, &FiltroBultos::incidencias);
    QTabWidget* datos = creaControl(u"pcDatos"_s);
    // Created directly on its own tab control instead of through creaPagina, so it has to be
    // handed to agrega explicitly.
    m_mostrar = new PaginaMostrarBultos({u"tsMostrarSobras"_s, u"Mostrar sobras"_s, u"Mostrar sobras excluidas"_s, u"cbbMostrarSobrasExcl"_s,
                                         u"Todos"_s, true},
                                        contexto(), datos);
    agrega(m_mostrar, datos);
    // Both buttons share one callback; its bool tells excluding (true) from including again
    // (false).
    Exclusion exclusion{u"bbtnExcluirSobra"_s, u"Excluir sobra"_s, u"bbtnIncluirSobra"_s, u"Incluir sobra"_s, u"B_EXCLUIR_SOBRA"_s, false, {}, {},
                        [](const EnviosStructArray& envios, bool excluir) {
                            // Prepares the service that the next line uses, so the order of the
                            // two calls matters.
                            fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
                            fClientDataModule->ServicioMantenimientos()->ExcluyeSobrasEnvios(envios, excluir);
                        }};
    creaRejilla(fcdmConsultas->tbInfSobras, kColumnasSob, u"InfSobras"_s, exclusion);
    // Destination, service type and the two paired pages are not in this list.
    m_enPerfil = {m_cargo, m_ageLect, m_ageOri, m_estadoUlt};
}

void TfInfSobras::FormCreate()
{
    TfInfBultos::FormCreate();
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    // The branches are read from the table once, for the charge page, and copied to the other
    // three, so that page has to be loaded first.
    for (PaginaListaBultos* p : {m_ageOri, m_ageDes, m_ageLect})
        p->CopiaDe(*m_cargo);
    m_estadoUlt->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroEstadosSob);
    // Copies the states just loaded, so it inherits kFiltroEstadosSob and must follow that load.
    m_pasado->CopiaDe(*m_estadoUlt->chlbLista());
    m_tipoServ->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s);
    m_incidencias->Carga(fcdmConsultas->tbConsTipoInc, u"V_DES"_s, kFiltroIncSob);
    // Last, when every list has its items.
    marcaListas();
}

void TfInfSobras::FormShow()
{
    TfInfBultos::FormShow();
    // Users of type "1" do not see the reading branch page. It is only hidden, not removed, and
    // the test is repeated at each showing.
    m_ageLect->setVisibleEnPaginas(SesionActiva.TipoUsuario != u"1");
}

// The result depends only on the two arguments; no page or other member is read here.
QueryFragment TfInfSobras::ConsultaBultos(const FiltroBultos& filtro, const UsuarioBultos& usuario) const
{
    return ConsultaInfSobras(filtro, usuario);
}
