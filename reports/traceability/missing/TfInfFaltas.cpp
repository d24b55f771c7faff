/*
 * Sets up two parcel report forms on top of TfInfBultos, one for parcels missing at destination
 * and one for shipments not read at origin. Each constructor creates the filter pages, ties them
 * to members of FiltroBultos and names the dataset and columns of the grid; FormCreate then fills
 * the pages from the lookup tables of fcdmConsultas. The constructors already reach through that
 * global, so it must exist before either form is built. ConsultaBultos passes the filter and the
 * user to the builders in FiltroBultos.cpp, and FormShow hides the branch page that those builders
 * replace with the user's own branch.
 */
#include "reports/traceability/missing/TfInfFaltas.h"

#include "base/appGlobales.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridColumn.h"
#include "reports/traceability/parcels/PaginasBultos.h"
#include "service/EnviosStructArray.h"
#include "service/IMantenimientosService.h"

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::FechaHora;

namespace {

// The brackets matter: "and" binds tighter than "or", so without them an inactive state with
// V_APLICABLE 'E' would be listed too.
const QString kFiltroEstadosFal = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;
// Same rule for incident types, whose flag is spelled B_ACTIVA and not B_ACTIVO.
const QString kFiltroIncFal = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;

// The field names are the columns and aliases selected by kFaltas1 in FiltroBultos.cpp, such as
// V_COD_AGE_PUN_LEC for P.V_COD_AGE, so a rename there has to be repeated here.
const QList<TfInfBultos::Columna> kColumnasFal = {
    {"V_COD_AGE_CARGO", "Agencia Cargo", 0},
    {"V_NOM_AGE_CARGO", "Nombre agencia cargo", 0},
    {"V_COD_AGE_ORI", "Agencia Origen", 0},
    {"V_NOM_AGE_ORI", "Nombre agencia origen", 0},
    {"V_ALBARAN", "Albarán", 0},
    {"V_COD_AGE_DES", "Agencia Destino", 0},
    {"V_NOM_AGE_DES", "Nombre agencia destino", 0},
    {"V_COD_TIPO_EST", "Estado", 0},
    {"V_COD_PUN_LEC", "Punto Lectura", 0},
    {"V_COD_AGE_PUN_LEC", "Agencia Lectura", 0},
    {"V_NOM_AGE_PUN_LEC", "Nombre agencia lectura", 0},
    {"D_FEC_ENTR", "Fecha Entrega", Fecha},
    {"I_BUL", "Total Bultos", Entero},
    {"V_BUL", "Nº de bulto", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_NOM_DES", "Destinatario", 0},
    {"V_POB_DES", "Población Destino", 0},
    {"B_EXCLUIR_FALTA", "Excluido", 0},
    {"V_COD_TIPO_SERV", "Tipo servicio", 0},
    {"D_FEC_HORA_LEC", "Fecha/hora últ. lectura", FechaHora},
};

// Follows kOri1, which selects D_FEC_HORA_ALTA but not the service type, the reading time or the
// exclusion flag; those three therefore have no column here.
const QList<TfInfBultos::Columna> kColumnasOri = {
    {"V_COD_AGE_CARGO", "Agencia cargo", 0},
    {"V_NOM_AGE_CARGO", "Nombre agencia cargo", 0},
    {"V_COD_AGE_ORI", "Agencia origen", 0},
    {"V_NOM_AGE_ORI", "Nombre agencia origen", 0},
    {"V_ALBARAN", "Albarán", 0},
    {"V_COD_AGE_DES", "Agencia destino", 0},
    {"V_NOM_AGE_DES", "Nombre agencia destino", 0},
    {"V_COD_TIPO_EST", "Estado", 0},
    {"V_COD_PUN_LEC", "Punto lectura", 0},
    {"V_COD_AGE_PUN_LEC", "Agencia lectura", 0},
    {"V_NOM_AGE_PUN_LEC", "Nombre agencia lectura", 0},
    {"D_FEC_HORA_ALTA", "Fecha documentación", Fecha},
    {"D_FEC_ENTR", "Fecha entrega", 0},
    {"I_BUL", "Total bultos", Entero},
    {"V_BUL", "Nº de bulto", 0},
    {"V_NOM_ORI", "Remitente", 0},
    {"V_NOM_DES", "Destinatario", 0},
    {"V_POB_DES", "Población destino", 0},
};

PaginaParBultos::Nombres estados(const QString& caption)
{
    return {u"tsEstados"_s, caption, u"chbEstadoPasado"_s, u"Haya pasado por"_s, u"chbEstadoNoPasado"_s, u"No haya pasado por"_s,
            u"chlbEstadoPasado"_s};
}

} // namespace

TfInfFaltas::TfInfFaltas(QWidget* parent) : TfInfBultos(u"fInfFaltas"_s, u"Informe de faltas"_s, parent)
{
    // The date kinds are shared with the surplus report: transit, delivery, reading and last
    // state, without documentation.
    creaFechas(u"Rango de fechas"_s, FechasInfSobras());
    // Each list page receives the FiltroBultos member it stands for, and ConsultaInfFaltas reads
    // that same member. A swapped pointer would still compile and filter the wrong column.
    m_cargo = creaLista(u"tsAgeCar"_s, u"&Cargo"_s, u"AgeCar"_s, u"Todas"_s, &FiltroBultos::ageCargo);
    m_ageOri = creaLista(u"tsAgeOri"_s, u"&Origen"_s, u"AgeOri"_s, u"Todas"_s, &FiltroBultos::ageOri);
    m_ageDes = creaLista(u"tsAgeDes"_s, u"&Destino"_s, u"AgeDes"_s, u"Todas"_s, &FiltroBultos::ageDes);
    m_puntos = creaPagina<PaginaPuntosBultos>();
    m_estadoUlt = creaLista(u"tsEstadoUlt"_s, u"&Último estado"_s, u"EstadoUlt"_s, u"Todos"_s, &FiltroBultos::estadoUlt);
    // This page fills two members: the mode (none, passed, not passed) and the state codes the
    // mode applies to.
    m_pasado = creaPagina<PaginaParBultos>(estados(u"&Estado"_s), &FiltroBultos::pasado, &FiltroBultos::estadosPasados);
    m_tipoServ = creaLista(u"tsTipoServ"_s, u"&Tipo de servicio"_s, u"TipoServ"_s, u"Todos"_s, &FiltroBultos::tipoServ);
    m_mostrar = creaPagina<PaginaMostrarBultos>(
        PaginaMostrarBultos::Nombres{u"tsFaltas"_s, u"&Faltas"_s, u"Mostrar faltas excluidas"_s, u"cbbMostrarFaltasExcl"_s, u"Todas"_s, false});
    m_incidencias = creaPagina<PaginaParBultos>(
        PaginaParBultos::Nombres{u"tsIncidencias"_s, u"&Incidencias"_s, u"chbUltimaInciSea"_s, u"Última incidencia sea"_s, u"chbUltimaInciNoSea"_s,
                                 u"Última incidencia no sea"_s, u"chlbTipoIncidencias"_s},
        &FiltroBultos::incidencia, &FiltroBultos::incidencias);
    // B_EXCLUIR_FALTA is the flag selected by kFaltas1, and one callback serves both buttons, its
    // excluir argument telling the direction.
    Exclusion exclusion{u"bbtnExcluirFalta"_s,
                        u"Excluir falta"_s,
                        u"bbtnIncluirFalta"_s,
                        u"Incluir falta"_s,
                        u"B_EXCLUIR_FALTA"_s,
                        true,
                        u"Todas las faltas seleccionadas ya estaban marcadas como excluidas"_s,
                        u"Todas las faltas seleccionadas ya estaban marcadas como incluidas"_s,
                        [](const EnviosStructArray& envios, bool excluir) {
                            // The service has to be created before the next line calls through its
                            // pointer.
                            fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
                            fClientDataModule->ServicioMantenimientos()->ExcluyeFaltasEnvios(envios, excluir);
                        }};
    creaRejilla(fcdmConsultas->tbInfFaltas, kColumnasFal, u"InfFaltas"_s, exclusion);
    m_enPerfil = {m_cargo, m_ageDes, m_ageOri, m_estadoUlt};
}

void TfInfFaltas::FormCreate()
{
    TfInfBultos::FormCreate();
    // m_cargo is loaded first because the origin and destination lists copy its entries; copied
    // earlier, they would take over an unfilled list.
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    m_ageOri->CopiaDe(*m_cargo);
    m_ageDes->CopiaDe(*m_cargo);
    m_estadoUlt->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroEstadosFal);
    // Copying from the last state list also carries over its kFiltroEstadosFal restriction, so
    // both pages offer the same states.
    m_pasado->CopiaDe(*m_estadoUlt->chlbLista());
    m_tipoServ->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s);
    m_incidencias->Carga(fcdmConsultas->tbConsTipoInc, u"V_DES"_s, kFiltroIncFal);
    const QString& tipo = SesionActiva.TipoUsuario;
    // User types 2 and 3 are the same pair that CabeceraInfSobras exempts from the B_SOLO_ADMIN =
    // 0 condition on reading points.
    m_puntos->Carga(fcdmConsultas->tbConsGrupoPuntoLect, fcdmConsultas->tbConsPuntoLect, tipo == u"2" || tipo == u"3");
    // Comes last, once the lists hold their entries.
    marcaListas();
}

void TfInfFaltas::FormShow()
{
    TfInfBultos::FormShow();
    // For a branch user ConsultaInfFaltas ignores the destination list and compares V_COD_AGE_DES
    // with the user's own branch, so a choice on this page would have no effect.
    m_ageDes->setVisibleEnPaginas(SesionActiva.TipoUsuario != u"1");
}

QueryFragment TfInfFaltas::ConsultaBultos(const FiltroBultos& filtro, const UsuarioBultos& usuario) const
{
    // The result holds either the whole statement or the messages of the failed checks, without
    // SQL text.
    return ConsultaInfFaltas(filtro, usuario);
}

TfInfFaltasOri::TfInfFaltasOri(QWidget* parent) : TfInfBultos(u"fInfFaltasOri"_s, u"Envíos no leídos en origen"_s, parent)
{
    creaFechas(u"Rango de fechas"_s, FechasInfFaltasOri());
    m_cargo = creaLista(u"tsAgeCar"_s, u"&Cargo"_s, u"AgeCar"_s, u"Todas"_s, &FiltroBultos::ageCargo);
    m_ageOri = creaLista(u"tsAgeOri"_s, u"&Origen"_s, u"AgeOri"_s, u"Todas"_s, &FiltroBultos::ageOri);
    m_ageDes = creaLista(u"tsAgeDes"_s, u"&Destino"_s, u"AgeDes"_s, u"Todas"_s, &FiltroBultos::ageDes);
    m_estadoUlt = creaLista(u"tsEstadoUlt"_s, u"&Último estado"_s, u"EstadoUlt"_s, u"Todos"_s, &FiltroBultos::estadoUlt);
    m_pasado = creaPagina<PaginaParBultos>(estados(u"&Estado"_s), &FiltroBultos::pasado, &FiltroBultos::estadosPasados);
    m_tipoServ = creaLista(u"tsTipoServ"_s, u"&Tipo de servicio"_s, u"TipoServ"_s, u"Todos"_s, &FiltroBultos::tipoServ);
    // No Exclusion is passed: kOri1 does not select the flag that the exclude and include commands
    // work on.
    creaRejilla(fcdmConsultas->tbInfFaltasOri, kColumnasOri, u"InfFaltasOri"_s);
    m_enPerfil = {m_cargo, m_ageDes, m_ageOri, m_estadoUlt};
}

void TfInfFaltasOri::FormCreate()
{
    TfInfBultos::FormCreate();
    // The order counts as in TfInfFaltas: both agency copies need m_cargo filled, and m_pasado
    // needs m_estadoUlt filled.
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    m_ageOri->CopiaDe(*m_cargo);
    m_ageDes->CopiaDe(*m_cargo);
    m_estadoUlt->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroEstadosFal);
    m_pasado->CopiaDe(*m_estadoUlt->chlbLista());
    m_tipoServ->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s);
    marcaListas();
}

void TfInfFaltasOri::FormShow()
{
    TfInfBultos::FormShow();
    // Here the origin is the side that the query fixes to the user's own branch, so the origin
    // page is hidden and the destination page stays.
    m_ageOri->setVisibleEnPaginas(SesionActiva.TipoUsuario != u"1");
}

QueryFragment TfInfFaltasOri::ConsultaBultos(const FiltroBultos& filtro, const UsuarioBultos& usuario) const
{
    return ConsultaInfFaltasOri(filtro, usuario);
}
