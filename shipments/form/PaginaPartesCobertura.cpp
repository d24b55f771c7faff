/*
 * Runs the tab that lists the shown shipment's claims and decides which of its toolbar buttons can
 * be pressed. Grid, loading and row lookup are handed to one RejillaSolicitud, m_partes, while the
 * page supplies the tables to load and the permission rules. The rule hooks lead to
 * HabilitaBotonesPartesCobertura, which works the buttons out afresh from the session, the
 * shipment and the loaded rows and keeps nothing between calls. Crea has to run before Muestra,
 * because it registers the loader that Muestra relies on.
 */
#include "shipments/form/PaginaPartesCobertura.h"

#include "data/DataModuleHandlers.h"
#include "data/TfcdmConsultas.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

QString nombreParte(const char16_t* n)
{
    return QString::fromUtf16(n);
}

} // namespace

PaginaPartesCobertura::PaginaPartesCobertura(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombreParte(Nombre), u"Parte de siniestro"_s, contexto, padre),
      m_propio(std::move(propio)),
      m_partes(RejillaSolicitud::Tipo::ParteCobertura, {Rejilla, Titulo, u"Partes de siniestros", Nuevo, Editar, Borrar, Refrescar},
               *this, contexto,
               {[this] { HabilitaBotonesPartesCobertura(); }, {},
                [this] {
                    // The callback is optional, and calling an empty std::function throws, hence
                    // the test.
                    if (m_propio.cargosCambiados)
                        m_propio.cargosCambiados();
                }})
{
    ConBarra(nombreParte(Barra), {{nombreParte(Nuevo), u"Nuevo"_s},
                                  {nombreParte(Editar), u"Editar"_s},
                                  {nombreParte(Borrar), u"Borrar"_s},
                                  {nombreParte(Refrescar), u"Refrescar"_s}});
}

void PaginaPartesCobertura::Crea(ComandosFormulario& comandos)
{
    m_partes.Crea(*this, layout()->count(), comandos);
    TfcdmMantenimientos& m = mantenimientos();
    // The claims come first, without a master, and the two detail tables name them as theirs. The
    // lambda refers to the data module itself and not to the local name, so it stays usable after
    // Crea returns.
    m_partes.RegistraCarga(this,
                           [&m] {
                               return QList<TMaestroDetalle>{{&m.tbEnvPartesCobertura, nullptr, {}},
                                                             {&m.tbEnvPartesCoberturaActu, &m.tbEnvPartesCobertura, {}},
                                                             {&m.tbEnvPartesCoberturaDoc, &m.tbEnvPartesCobertura, {}}};
                           },
                           true);
}

void PaginaPartesCobertura::Muestra()
{
    m_partes.CargaSiCerrada();
    HabilitaBotonesPartesCobertura();
}

void PaginaPartesCobertura::HabilitaBotones()
{
    HabilitaBotonesPartesCobertura();
}

QStringList PaginaPartesCobertura::BotonesReglas() const
{
    return {nombreParte(Nuevo), nombreParte(Editar), nombreParte(Borrar), nombreParte(Refrescar)};
}

// The flag is not needed, since the rules ask envio() for the cancelled state themselves.
void PaginaPartesCobertura::MarcaAnulado(bool)
{
    HabilitaBotonesPartesCobertura();
}

void PaginaPartesCobertura::ReglasTrasMostrar()
{
    HabilitaBotonesPartesCobertura();
}

void PaginaPartesCobertura::CargaPartesCoberturaEnvio()
{
    m_partes.Carga();
}

QString PaginaPartesCobertura::agenciaCentral() const
{
    return datamodule::generalVariable(consultas().tbConsVarGen, u"CodAgeCentral"_s).toString();
}

void PaginaPartesCobertura::ConfiguraTabPartesCobertura()
{
    const QString central = agenciaCentral();
    // Without the emptiness test, an unset central code would match a session whose own branch
    // code is empty too.
    setVisibleEnPaginas(!central.isEmpty() && central == SesionActiva.CodAgencia);
}

// Starts with the buttons off and turns on what is earned, so each early return leaves the
// remaining ones disabled.
void PaginaPartesCobertura::HabilitaBotonesPartesCobertura()
{
    for (const QString& b : BotonesReglas())
        setHabilitado(b, false);
    const QString central = agenciaCentral();
    // The option counts as refused both when no opcionPerfil was supplied and when it yields no
    // value.
    const bool siniestros = m_propio.opcionPerfil && m_propio.opcionPerfil(u"GestSiniestros"_s).value_or(false);
    if (!envio().Cargado())
        return;
    const MemTable& partes = m_partes.Tabla();
    // Without a claim there is nothing to edit, delete or check for closure, so "Nuevo" rests on
    // the user's right alone.
    if (!m_partes.ConFila()) {
        setHabilitado(nombreParte(Nuevo), siniestros || SesionActiva.AdminAvanzado);
        setHabilitado(nombreParte(Refrescar), !envio().Anulado());
        return;
    }
    setHabilitado(nombreParte(Editar), central == SesionActiva.CodAgencia);
    MemTable& estados = consultas().tbConsTipoEstSiniestros;
    if (!estados.isActive())
        estados.open();
    // A state the lookup does not know counts as closed.
    const int estado = partes.fieldIndex(u"V_ESTADO"_s);
    // Checks the claims in the whole table, not just the current one. A lookup row with the
    // claim's code and B_FINAL false means it is still open, and one such claim is enough to keep
    // "Nuevo" and "Borrar" off. With three claims of which the second is open, the loop ends at i
    // = 1 even if the user stands on a closed one.
    for (int i = 0; i < partes.recordCount(); ++i)
        if (estados.find(u"V_COD;B_FINAL"_s, {partes.valueAt(i, estado), core::Variant(false)}))
            return;
    setHabilitado(nombreParte(Nuevo), siniestros || SesionActiva.AdminAvanzado);
    setHabilitado(nombreParte(Borrar), SesionActiva.AdminAvanzado);
    setHabilitado(nombreParte(Refrescar), !envio().Anulado());
}

bool PaginaPartesCobertura::LocalizaParteCobertura(const TClaveEnvio& clave, int id)
{
    return m_partes.Localiza(clave, id);
}

QList<PaginaFormularioRegistro::GanchoDesplazar> PaginaPartesCobertura::GanchosDesplazar()
{
    return {{&mantenimientos().tbEnvPartesCobertura, [this] { HabilitaBotonesPartesCobertura(); }}};
}

} // namespace envios
