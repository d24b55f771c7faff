/*
 * Turns leaving a code box, or opening its list, into changes on the note. Conecta binds the
 * handlers; they check a typed code through valida or pick one through lista, with ReglaAgencia
 * and ReglaPais doing this for the branches and the country, then apply what depends on the code.
 * The form's strContenido is the shared state: it holds the text a box is compared with, so a list
 * handler stores the chosen code there after the dependent steps have run.
 */
#include "invoicing/notes/form/CodigosAlbaran.h"

#include "base/appGlobales.h"
#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/ReglasCampos.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/DatosClienteAlbaran.h"
#include "invoicing/notes/form/ReglasAlbaran.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;
using namespace reglascampos;
using dataset::MemTable;

namespace facturacion {

namespace {

constexpr auto ListaAgencias = u"TfManConsAgencias";
constexpr auto ListaPaises = u"TfManConsPaises";
constexpr auto ListaClientes = u"TfManConsClientesSincFactu";
constexpr auto ListaDepartamentos = u"TfManConsCliDepSincFactu";
constexpr auto ListaArticulos = u"TfManConsArticulosSincFactu";
constexpr auto ListaRepartidores = u"TfManConsRepartidoresSincFactu";
constexpr auto ListaRutas = u"TfManConsRutasSincFactu";
constexpr auto ListaSalidasRuta = u"TfManConsSalRutaSincFactu";

QString codigosAlbaranLista(const char16_t* clase)
{
    return QString::fromUtf16(clase);
}

// The focus goes there once the move that left the box is over: moved from within an exit, the
// box being entered would run its own exit against the text the box left had.
void codigosAlbaranEnfoca(QWidget* destino)
{
    if (!destino)
        return;
    // destino is also the timer's context, so destroying the box first cancels the call. Enabled
    // and visible are tested when the timer fires, because the controls can change in between.
    QTimer::singleShot(0, destino, [destino] {
        if (destino->isEnabled() && destino->isVisible())
            destino->setFocus();
    });
}

} // namespace

QString CodigosAlbaran::FiltroClientes()
{
    // The flags are compared with the texts True and False. All three conditions must hold, so a
    // customer with B_BAJA true fails even while B_ACTIVO is true.
    return u"B_ACTIVO = "_s + querytext::quoted(u"True"_s) + u" and B_BAJA = "_s + querytext::quoted(u"False"_s) +
           u" and B_BLOQUEADO_DEV = "_s + querytext::quoted(u"False"_s);
}

QString CodigosAlbaran::FiltroListaClientes(const QString& codAgencia)
{
    // The list adds the branch; the check of a typed code in bebdCodCliExit uses FiltroClientes
    // alone.
    return FiltroClientes() + u" and V_COD_AGE ="_s + querytext::quoted(codAgencia);
}

CodigosAlbaran::CodigosAlbaran(Campos campos, Contexto contexto) : m_campos(campos), m_c(std::move(contexto)) {}

MemTable& CodigosAlbaran::nota() const
{
    return m_c.albaran.Tablas().albaranes;
}

bool CodigosAlbaran::cambiado(const CampoCodigo& campo) const
{
    // With "10" in strContenido and "12" in the box the code counts as changed. Once a list
    // handler has stored "12" there, the exit that follows finds no change and does not repeat the
    // dependent steps.
    return campo.codigo()->text() != m_c.form.strContenido();
}

void CodigosAlbaran::muestraCampo(CampoCodigo& campo, const QString& columna) const
{
    // The note is the source, so spaces typed round a code, or a code the note did not take, give
    // way to what the note holds.
    campo.codigo()->setText(Texto(nota(), columna));
}

MemTable& CodigosAlbaran::abierta(MemTable& tabla) const
{
    // An open lookup comes back as it is, with the rows it has. The test on the parameter lets
    // lookups without V_COD_AGE use this method too, and it is set before opening so that the
    // fetch can use it.
    if (!tabla.isActive()) {
        if (tabla.param(u"V_COD_AGE"_s))
            tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        tabla.open();
    }
    return tabla;
}

MemTable& CodigosAlbaran::clientes() const
{
    MemTable& c = m_c.albaran.Tablas().consClientes;
    // The note's own fetch of its customer keeps its parameters; a closed list takes the session's.
    if (!c.isActive()) {
        c.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        c.setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente.isEmpty() ? u" "_s : SesionActiva.CodCliente);
        c.open();
    }
    return c;
}

// Neither departments lookup carries the customer's code: each is fetched for the customer box's.
MemTable& CodigosAlbaran::departamentos() const
{
    // The box is read on every call, so a change of customer reaches both lookups before the next
    // department check or list. An empty customer or branch goes in as a single space.
    const QString cliente = m_campos.cliente->codigo()->text();
    const auto parametro = [](const QString& v) { return v.isEmpty() ? u" "_s : v; };
    for (MemTable* t : {&m_c.departamentos, &m_c.departamentosFacturacion}) {
        AlineaParametros(*t, {{u"V_COD_CLI"_s, parametro(cliente)}, {u"V_COD_AGE"_s, parametro(SesionActiva.CodAgencia)}});
        if (!t->isActive())
            t->open();
    }
    return m_c.departamentos;
}

bool CodigosAlbaran::valida(MemTable& tabla, CampoCodigo& campo, const QString& columna, const QString& nombre, const QString& filtro,
                            bool restaura)
{
    const bool encontrado = ValidaCodigoTabla(tabla, &nota(), {core::Variant(campo.codigo()->text().trimmed())}, u"V_COD"_s, filtro,
                                              restaura, {u"V_COD"_s}, {columna}, {campo.descripcion()}, {nombre});
    // Done after a failed check too: a caller that asks cambiado next compares the code the note
    // ended up with, not the one typed.
    muestraCampo(campo, columna);
    return encontrado;
}

bool CodigosAlbaran::lista(const QString& clase, CampoCodigo& campo, const QString& columna, const QString& nombre, const QString& orden,
                           const QString& filtro, bool restaura, bool conMenu)
{
    if (!EjecutaLista(clase, &nota(), {u"V_COD"_s}, {columna}, {nombre}, {campo.descripcion()}, orden, filtro, restaura,
                      conMenu ? m_c.form.NomMenu() : QString(), conMenu ? m_c.form.CaptionMenu() : QString()))
        return false;
    muestraCampo(campo, columna);
    return true;
}

QList<CampoCodigo*> CodigosAlbaran::Cajas() const
{
    return {m_campos.agenciaOrigen, m_campos.agenciaDestino, m_campos.articulo, m_campos.cliente, m_campos.departamento,
            m_campos.pais,          m_campos.repartidor,     m_campos.ruta,     m_campos.salidaRuta};
}

void CodigosAlbaran::Conecta()
{
    using Manejador = void (CodigosAlbaran::*)();
    const std::tuple<CampoCodigo*, const char16_t*, Manejador, Manejador> codigos[]{
        {m_campos.agenciaOrigen, ListaAgencias, &CodigosAlbaran::bebdCodAgeOriExit, &CodigosAlbaran::bebdCodAgeOriPropertiesButtonClick},
        {m_campos.agenciaDestino, ListaAgencias, &CodigosAlbaran::bebdCodAgeDesExit, &CodigosAlbaran::bebdCodAgeDesPropertiesButtonClick},
        {m_campos.articulo, ListaArticulos, &CodigosAlbaran::bebdCodArtiExit, &CodigosAlbaran::bebdCodArtiPropertiesButtonClick},
        {m_campos.cliente, ListaClientes, &CodigosAlbaran::bebdCodCliExit, &CodigosAlbaran::bebdCodCliPropertiesButtonClick},
        {m_campos.departamento, ListaDepartamentos, &CodigosAlbaran::bebdCodCliDepExit,
         &CodigosAlbaran::bebdCodCliDepPropertiesButtonClick},
        {m_campos.pais, ListaPaises, &CodigosAlbaran::bebdCodPaisExit, &CodigosAlbaran::bebdCodPaisPropertiesButtonClick},
        {m_campos.repartidor, ListaRepartidores, &CodigosAlbaran::bebdCodRepExit, &CodigosAlbaran::bebdCodRepPropertiesButtonClick},
        {m_campos.ruta, ListaRutas, &CodigosAlbaran::bebdCodRutaExit, &CodigosAlbaran::bebdCodRutaPropertiesButtonClick},
        {m_campos.salidaRuta, ListaSalidasRuta, &CodigosAlbaran::bebdCodSalRutaExit, &CodigosAlbaran::bebdCodSalRutaPropertiesButtonClick},
    };
    for (const auto& [campo, clase, salida, boton] : codigos) {
        // The array of tuples ends with Conecta, so the lambdas copy the member pointers. They
        // also hold this, which must live as long as the boxes can signal.
        ConectaCodigo(m_c.form, *campo->codigo(), [this, s = salida] { (this->*s)(); }, [this, b = boton] { (this->*b)(); });
        // Registration is read once, here: a list must be registered before Conecta runs for its
        // ellipsis to be enabled.
        const bool registrada = HayFormularioLista(codigosAlbaranLista(clase));
        for (const widgets::ButtonEdit::Button& b : campo->codigo()->buttons())
            b.action->setEnabled(registrada);
    }
}

// --- the branches ---

void CodigosAlbaran::bebdCodAgeOriExit()
{
    ReglaAgencia({m_c.form, m_c.agencias, [this]() -> MemTable& { return nota(); }, u"V_COD_AGE_ORI"_s, m_campos.agenciaOrigen->codigo(),
                  m_campos.agenciaOrigen->descripcion(), QString::fromUtf16(AgenciasActivas)})
        .Salida();
    if (m_c.muestraAgencia)
        m_c.muestraAgencia(false);
}

void CodigosAlbaran::bebdCodAgeOriPropertiesButtonClick()
{
    ReglaAgencia regla({m_c.form, m_c.agencias, [this]() -> MemTable& { return nota(); }, u"V_COD_AGE_ORI"_s,
                        m_campos.agenciaOrigen->codigo(), m_campos.agenciaOrigen->descripcion(), QString::fromUtf16(AgenciasActivas)});
    if (regla.Lista())
        m_c.form.setStrContenido(regla.Codigo());
    if (m_c.muestraAgencia)
        m_c.muestraAgencia(false);
}

void CodigosAlbaran::bebdCodAgeDesExit()
{
    const std::optional<bool> distinto =
        ReglaAgencia({m_c.form, m_c.agencias, [this]() -> MemTable& { return nota(); }, u"V_COD_AGE_DES"_s,
                      m_campos.agenciaDestino->codigo(), m_campos.agenciaDestino->descripcion(), QString::fromUtf16(AgenciasActivas)})
            .Salida();
    // An empty optional counts as unchanged. The province is cleared only when the rule reports a
    // different branch, since it went with the old one.
    if (distinto.value_or(false))
        Escribe(nota(), u"V_COD_PRO_DES"_s, QString());
    if (m_c.muestraAgencia)
        m_c.muestraAgencia(true);
}

void CodigosAlbaran::bebdCodAgeDesPropertiesButtonClick()
{
    ReglaAgencia regla({m_c.form, m_c.agencias, [this]() -> MemTable& { return nota(); }, u"V_COD_AGE_DES"_s,
                        m_campos.agenciaDestino->codigo(), m_campos.agenciaDestino->descripcion(),
                        QString::fromUtf16(AgenciasActivasTexto)});
    // Cambiado is asked before setStrContenido stores the new code, so it is answered against the
    // state before the choice. Without a choice the province stays.
    if (regla.Lista()) {
        if (regla.Cambiado())
            Escribe(nota(), u"V_COD_PRO_DES"_s, QString());
        m_c.form.setStrContenido(regla.Codigo());
    }
    if (m_c.muestraAgencia)
        m_c.muestraAgencia(true);
}

// --- the article ---

void CodigosAlbaran::rutaArticulo(const QString& rutaDefecto)
{
    // An article without a default route leaves the note's route alone, even one typed by hand.
    if (rutaDefecto.isEmpty())
        return;
    // The note comes first because muestraCampo reads it and valida then reads the box: a default
    // of "R5" passes from note to box to the check, which brings the route's name.
    Escribe(nota(), u"V_COD_RUTA"_s, rutaDefecto);
    muestraCampo(*m_campos.ruta, u"V_COD_RUTA"_s);
    valida(abierta(m_c.albaran.Tablas().consRutas), *m_campos.ruta, u"V_COD_RUTA"_s, u"V_NOM"_s, QString(), true);
}

void CodigosAlbaran::reglasArticulo()
{
    // Compares with strContenido, so a list handler must call this before storing the new article
    // there.
    if (!cambiado(*m_campos.articulo))
        return;
    // The time window, the band and the country's enabling follow the note's article.
    if (m_c.refrescaArticulo)
        m_c.refrescaArticulo();
    const QString articulo = m_campos.articulo->codigo()->text();
    if (articulo.isEmpty())
        return;
    // An article that enables the country empties the destination province; one that does not
    // empties the country's code, box and name. So after a change to a non-empty article, one of
    // the two is blank. An emptied article has returned above and leaves both alone.
    if (PaisHabilitado(m_c.albaran.Tablas().consArticulos, articulo)) {
        Escribe(nota(), u"V_COD_PRO_DES"_s, QString());
    } else {
        Escribe(nota(), u"V_COD_PAIS"_s, QString());
        muestraCampo(*m_campos.pais, u"V_COD_PAIS"_s);
        m_campos.pais->descripcion()->clear();
    }
}

void CodigosAlbaran::bebdCodArtiExit()
{
    CampoCodigo& articulo = *m_campos.articulo;
    if (!cambiado(articulo))
        return;
    MemTable& articulos = abierta(m_c.albaran.Tablas().consArticulos);
    // The default route is read from the lookup's current row, which is the typed article's only
    // after a match.
    if (valida(articulos, articulo, u"V_COD_ARTI"_s, u"V_DES"_s, QString::fromUtf16(FiltroArticulos), false))
        rutaArticulo(Texto(articulos, u"V_COD_RUTA_DEF"_s));
    reglasArticulo();
    // An emptied article gets the focus back. This point is reached only after a change, so
    // passing through a box that was already empty does not hold the user.
    if (articulo.codigo()->text().isEmpty()) {
        codigosAlbaranEnfoca(articulo.codigo());
        return;
    }
    // The focus goes to the side the customer does not fill: with "P" the customer is the sender,
    // so the recipient's name is next; with "R" it is the sender's. "I" has no customer side and
    // also starts at the sender. Other values give a null target, which codigosAlbaranEnfoca
    // ignores.
    const QString transito = Texto(nota(), u"V_TRANSITO"_s);
    codigosAlbaranEnfoca(transito == u"P"                      ? m_c.nombreDestino.data()
                         : (transito == u"R" || transito == u"I") ? m_c.nombreOrigen.data()
                                                                  : nullptr);
}

void CodigosAlbaran::bebdCodArtiPropertiesButtonClick()
{
    CampoCodigo& articulo = *m_campos.articulo;
    MemTable& articulos = abierta(m_c.albaran.Tablas().consArticulos);
    if (!lista(codigosAlbaranLista(ListaArticulos), articulo, u"V_COD_ARTI"_s, u"V_DES"_s, u"V_DES"_s,
               QString::fromUtf16(FiltroArticulos), false, true))
        return;
    // Route and rules both compare with the old strContenido, so the new text is stored last.
    // Choosing the same article again keeps a route changed by hand.
    if (cambiado(articulo))
        rutaArticulo(Texto(articulos, u"V_COD_RUTA_DEF"_s));
    reglasArticulo();
    m_c.form.setStrContenido(articulo.codigo()->text());
}

// --- the customer and the department ---

void CodigosAlbaran::trasCliente()
{
    CampoCodigo& cliente = *m_campos.cliente;
    if (cambiado(cliente)) {
        // The department goes before CargaLadoCliente runs, because AsignaProvincia tries
        // V_COD_CLI_DEP first and could otherwise take the province of the previous customer's
        // department.
        Escribe(nota(), u"V_COD_CLI_DEP"_s, QString());
        muestraCampo(*m_campos.departamento, u"V_COD_CLI_DEP"_s);
        m_campos.departamento->descripcion()->clear();
        m_c.datosCliente.CargaLadoCliente(cliente.codigo()->text().isEmpty());
    }
}

void CodigosAlbaran::bebdCodCliExit()
{
    CampoCodigo& cliente = *m_campos.cliente;
    if (cambiado(cliente)) {
        // CargaDatosCliente reads the lookup's current row, so it needs a match. trasCliente
        // follows even without one, since the box may have been emptied.
        if (valida(clientes(), cliente, u"V_COD_CLI"_s, u"V_NOM"_s, FiltroClientes(), false))
            m_c.datosCliente.CargaDatosCliente(true);
        trasCliente();
    }
    // Outside the change test, unlike the article's: leaving an empty customer returns the focus
    // even when nothing was typed.
    if (cliente.codigo()->text().isEmpty())
        codigosAlbaranEnfoca(cliente.codigo());
}

void CodigosAlbaran::bebdCodCliPropertiesButtonClick()
{
    CampoCodigo& cliente = *m_campos.cliente;
    // Called for its effect: CargaDatosCliente and the address load read this lookup after the
    // list closes.
    clientes();
    if (!lista(codigosAlbaranLista(ListaClientes), cliente, u"V_COD_CLI"_s, u"V_NOM"_s, u"V_COD"_s,
               FiltroListaClientes(SesionActiva.CodAgencia), false, true))
        return;
    if (cambiado(cliente))
        m_c.datosCliente.CargaDatosCliente(true);
    trasCliente();
    m_c.form.setStrContenido(cliente.codigo()->text());
}

void CodigosAlbaran::trasDepartamento()
{
    if (!cambiado(*m_campos.departamento))
        return;
    // Without a department the side falls back to the customer. With "C1" still in the customer
    // box CargaLadoCliente gets false and offers C1's data; with that box empty too it gets true
    // and offers to blank the side.
    if (!m_campos.departamento->codigo()->text().isEmpty())
        m_c.datosCliente.CargaLadoDepartamento(false);
    else
        m_c.datosCliente.CargaLadoCliente(m_campos.cliente->codigo()->text().isEmpty());
}

void CodigosAlbaran::bebdCodCliDepExit()
{
    CampoCodigo& departamento = *m_campos.departamento;
    if (!cambiado(departamento))
        return;
    valida(departamentos(), departamento, u"V_COD_CLI_DEP"_s, u"V_NOM"_s, QString(), false);
    trasDepartamento();
}

void CodigosAlbaran::bebdCodCliDepPropertiesButtonClick()
{
    CampoCodigo& departamento = *m_campos.departamento;
    // Fetches the lookups for the customer now in the box, before the list is shown.
    departamentos();
    if (!lista(codigosAlbaranLista(ListaDepartamentos), departamento, u"V_COD_CLI_DEP"_s, u"V_NOM"_s, u"V_NOM"_s, QString(), false, true))
        return;
    trasDepartamento();
    m_c.form.setStrContenido(departamento.codigo()->text());
}

// --- the country, the courier, the route and the route departure ---

void CodigosAlbaran::bebdCodPaisExit()
{
    // The country's rule can also set the destination branch in the note. It is given that
    // branch's name box but not its code box, so the code is compared before and after, and box
    // and hint are refreshed here if it moved.
    const QString antes = Texto(nota(), u"V_COD_AGE_DES"_s);
    ReglaPais({m_c.form, m_c.paises, m_c.agencias, [this]() -> MemTable& { return nota(); }, m_campos.pais->codigo(),
               m_campos.pais->descripcion(), u"V_COD_AGE_DES"_s, m_campos.agenciaDestino->descripcion()})
        .Salida();
    if (Texto(nota(), u"V_COD_AGE_DES"_s) != antes) {
        muestraCampo(*m_campos.agenciaDestino, u"V_COD_AGE_DES"_s);
        if (m_c.muestraAgencia)
            m_c.muestraAgencia(true);
    }
}

void CodigosAlbaran::bebdCodPaisPropertiesButtonClick()
{
    const QString antes = Texto(nota(), u"V_COD_AGE_DES"_s);
    ReglaPais({m_c.form, m_c.paises, m_c.agencias, [this]() -> MemTable& { return nota(); }, m_campos.pais->codigo(),
               m_campos.pais->descripcion(), u"V_COD_AGE_DES"_s, m_campos.agenciaDestino->descripcion()})
        .Lista();
    if (Texto(nota(), u"V_COD_AGE_DES"_s) != antes) {
        muestraCampo(*m_campos.agenciaDestino, u"V_COD_AGE_DES"_s);
        if (m_c.muestraAgencia)
            m_c.muestraAgencia(true);
    }
}

void CodigosAlbaran::bebdCodRepExit()
{
    // Nothing else in the note follows the courier here, so the check is the whole exit. It passes
    // restaura as true, where the article, the customer and the department pass false.
    if (cambiado(*m_campos.repartidor))
        valida(abierta(m_c.albaran.Tablas().consRepartidores), *m_campos.repartidor, u"V_COD_REP"_s, u"V_NOM"_s, QString(), true);
}

void CodigosAlbaran::bebdCodRepPropertiesButtonClick()
{
    abierta(m_c.albaran.Tablas().consRepartidores);
    if (lista(codigosAlbaranLista(ListaRepartidores), *m_campos.repartidor, u"V_COD_REP"_s, u"V_NOM"_s, u"V_NOM"_s, QString(), true, true))
        m_c.form.setStrContenido(m_campos.repartidor->codigo()->text());
}

void CodigosAlbaran::bebdCodRutaExit()
{
    if (cambiado(*m_campos.ruta))
        valida(abierta(m_c.albaran.Tablas().consRutas), *m_campos.ruta, u"V_COD_RUTA"_s, u"V_NOM"_s, QString(), true);
}

void CodigosAlbaran::bebdCodRutaPropertiesButtonClick()
{
    abierta(m_c.albaran.Tablas().consRutas);
    if (lista(codigosAlbaranLista(ListaRutas), *m_campos.ruta, u"V_COD_RUTA"_s, u"V_NOM"_s, u"V_NOM"_s, QString(), true, true))
        m_c.form.setStrContenido(m_campos.ruta->codigo()->text());
}

// Leaving the route departure, changed or not, opens its list as its ellipsis does.
void CodigosAlbaran::bebdCodSalRutaExit()
{
    bebdCodSalRutaPropertiesButtonClick();
}

void CodigosAlbaran::bebdCodSalRutaPropertiesButtonClick()
{
    abierta(m_c.salidasRuta);
    // conMenu is false, so this list gets an empty menu name and caption, unlike the others opened
    // through lista.
    if (lista(codigosAlbaranLista(ListaSalidasRuta), *m_campos.salidaRuta, u"V_COD_SAL_RUTA"_s, u"V_DES"_s, u"V_DES"_s, QString(), true,
              false))
        m_c.form.setStrContenido(m_campos.salidaRuta->codigo()->text());
}

} // namespace facturacion
