/*
 * Builds the filter tabs of the incidents reports and copies what the user set into a
 * FiltroIncidencias. Each constructor creates its controls with their starting state and keeps
 * pointers to them in the page's members. Lee later reads the controls and writes only the fields
 * its own tab covers, so a filter is complete once every tab has been read. The list tabs build on
 * PaginaListaConTodos, which supplies the check list, its box for all and the row that extra
 * groups are put into.
 */
#include "reports/incidents/report/PaginasIncidencias.h"

#include "framework/forms/RangoClientes.h"
#include "framework/forms/RangoFechas.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/incidents/report/ModeloInfIncidencias.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

const DisposicionListaConTodos kDisposicion{.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};

// Gives incidents and actions the same choice, starting at item 1, the last one only. The Lee
// methods test itemIndex() == 1, so the two items cannot change places without changing those
// tests.
widgets::RadioGroup* mostrar(QWidget& padre, QBoxLayout& capa, const QString& nombre, const QString& titulo)
{
    auto* g = new widgets::RadioGroup(titulo, &padre);
    g->setObjectName(nombre);
    g->addItem(u"Todas"_s);
    g->addItem(u"Solo la última"_s);
    g->setColumns(2);
    g->setItemIndex(1);
    capa.addWidget(g);
    return g;
}

// A group box of the page with its boxes, the ones named in marcadas checked.
QList<QCheckBox*> grupoCasillas(QWidget& padre, QBoxLayout& capa, const QString& titulo, const QList<std::pair<QString, QString>>& casillas,
                                const QStringList& marcadas)
{
    // The boxes come back in the order of casillas, and the callers pick them by index. grupo is
    // their parent and padre that of grupo, so deleting the page frees them all.
    auto* grupo = new QGroupBox(titulo, &padre);
    auto* l = new QVBoxLayout(grupo);
    QList<QCheckBox*> out;
    for (const auto& [nombre, texto] : casillas) {
        auto* c = new QCheckBox(texto, grupo);
        c->setObjectName(nombre);
        // The match is by exact object name; a name in marcadas that fits no box is ignored.
        c->setChecked(marcadas.contains(nombre));
        l->addWidget(c);
        out.append(c);
    }
    capa.addWidget(grupo);
    return out;
}

} // namespace

PaginaFiltroInc::PaginaFiltroInc(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfIncidencias> contexto, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

PaginaFechasInc::PaginaFechasInc(ContextoPagina<ModeloInfIncidencias> contexto, const QStringList& fechas, QWidget* padre)
    : PaginaFiltroInc(u"tsFechas"_s, u"Fechas"_s, contexto, padre)
{
    auto* capa = new QVBoxLayout(this);
    cbbFechas = new QComboBox(this);
    cbbFechas->setObjectName(u"cbbFechas"_s);
    cbbFechas->addItems(fechas);
    capa->addWidget(cbbFechas);
    const RangoFechas rango = CreaRangoFechas(this, QString(), Qt::Vertical);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    capa->addWidget(rango.grupo);
    capa->addStretch(1);
}

void PaginaFechasInc::Lee(FiltroIncidencias& f) const
{
    // The date kind in cbbFechas is not read here, because fecha belongs to FiltroInfIncidencias
    // and not to the base filter that Lee receives.
    f.desde = DiaFecha(*cdeDesde);
    f.hasta = DiaFecha(*cdeHasta);
    // The filter also receives the two edits themselves, which the page owns, so these two fields
    // are of use only while the page lives.
    f.focoDesde = cdeDesde;
    f.focoHasta = cdeHasta;
}

PaginaCargoInc::PaginaCargoInc(ContextoPagina<ModeloInfIncidencias> contexto, QWidget* padre)
    : PaginaListaConTodos<PaginaFiltroInc>({u"tsAgeCar"_s, u"&Cargo"_s, u"chlbAgeCar"_s, u"chbAgeCar"_s, u"Todas"_s}, kDisposicion, contexto, padre)
{
    auto* clientes = new QGroupBox(u" Filtro de clientes "_s, this);
    clientes->setObjectName(u"gbClientes"_s);
    auto* cl = new QGridLayout(clientes);
    chbCli = new QCheckBox(u"Todos"_s, clientes);
    chbCli->setObjectName(u"chbCli"_s);
    chbCli->setChecked(true);
    cl->addWidget(chbCli, 0, 0, 1, 2);
    const RangoClientes rc = CreaRangoClientes(*cl, clientes, u"&Desde"_s);
    edCliDesde = rc.edCliDesde;
    edCliHasta = rc.edCliHasta;
    edCliLista = rc.edCliLista;
    m_etiquetas = {rc.lbCliDesde, rc.lbCliHasta, rc.lbCliLista};
    Fila().addWidget(clientes);
    // toggled comes only when the state changes, and chbCli was checked before the connection, so
    // the call below sets the starting state: all clients, edits disabled. Later changes made by
    // code, such as setChecked(false), also pass through here.
    connect(chbCli, &QCheckBox::toggled, this, [this] { HabilitaClientes(); });
    HabilitaClientes();
}

void PaginaCargoInc::HabilitaClientes()
{
    const bool rango = !chbCli->isChecked();
    for (QLineEdit* e : {edCliDesde, edCliHasta, edCliLista})
        e->setEnabled(rango);
    // The labels are tested for null and the edits are not: CreaRangoClientes must supply all
    // three edits.
    for (QLabel* l : m_etiquetas)
        if (l)
            l->setEnabled(rango);
}

void PaginaCargoInc::Lee(FiltroIncidencias& f) const
{
    f.ageCargo = Seleccion();
    f.todosClientes = chbCli->isChecked();
    f.cliDesde = edCliDesde->text();
    f.cliHasta = edCliHasta->text();
    f.cliLista = edCliLista->text();
}

QList<QCheckBox*> PaginaCargoInc::CasillasPerfil() const
{
    // Only boxes are listed, so the client codes typed in the edits are no part of the profile.
    return {chbTodas(), chbCli};
}

QList<QWidget*> PaginaCargoInc::Casillas() const
{
    return {static_cast<QWidget*>(chbTodas())};
}

PaginaListaInc::PaginaListaInc(const NombresListaConTodos& nombres, SeleccionConTodos FiltroIncidencias::* campo,
                               ContextoPagina<ModeloInfIncidencias> contexto, QWidget* padre)
    : PaginaListaConTodos<PaginaFiltroInc>(nombres, kDisposicion, contexto, padre), m_campo(campo)
{
}

void PaginaListaInc::Lee(FiltroIncidencias& f) const
{
    // Written through the member pointer given at construction: a page built with
    // &FiltroIncidencias::ageOri fills f.ageOri and nothing else.
    f.*m_campo = Seleccion();
}

PaginaIncidenciasInc::PaginaIncidenciasInc(ContextoPagina<ModeloInfIncidencias> contexto, const std::pair<QString, QString>& propios,
                                           const std::pair<QString, QString>& recibidos, QWidget* padre)
    : PaginaListaConTodos<PaginaFiltroInc>({u"tsIncidencias"_s, u"&Incidencias"_s, u"chlbIncidencias"_s, u"chbIncidencias"_s, u"Todas"_s},
                                           kDisposicion, contexto, padre)
{
    auto* izquierda = new QVBoxLayout;
    // Position 0 puts this column at the start of the row, ahead of what the base placed there;
    // the row then owns the layout.
    Fila().insertLayout(0, izquierda);
    rgInciMostrar = mostrar(*this, *izquierda, u"rgInciMostrar"_s, u" Incidencias a mostrar "_s);
    const QList<QCheckBox*> estado = grupoCasillas(*this, *izquierda, u" Estado de las incidencias "_s,
                                                   {{u"chbResueltas"_s, u"Resueltas"_s}, {u"chbSinResolver"_s, u"Sin resolver"_s}},
                                                   {u"chbSinResolver"_s});
    chbResueltas = estado[0];
    chbSinResolver = estado[1];
    // The component names come from the report, so the pairs that name the two boxes also name the
    // checked ones; both start on.
    const QList<QCheckBox*> tipo =
        grupoCasillas(*this, *izquierda, u" Tipo de incidencias "_s, {propios, recibidos}, {propios.first, recibidos.first});
    chbPropios = tipo[0];
    chbRecibidos = tipo[1];
    izquierda->addStretch(1);
}

void PaginaIncidenciasInc::Lee(FiltroIncidencias& f) const
{
    f.incidencias = Seleccion();
    f.soloUltimaInci = rgInciMostrar->itemIndex() == 1;
    f.resueltas = chbResueltas->isChecked();
    f.sinResolver = chbSinResolver->isChecked();
    f.propios = chbPropios->isChecked();
    f.recibidos = chbRecibidos->isChecked();
}

QList<QCheckBox*> PaginaIncidenciasInc::CasillasPerfil() const
{
    // The list holds check boxes only, so the choice in rgInciMostrar is not among what the
    // profile keeps.
    return {chbTodas(), chbResueltas, chbSinResolver, chbPropios, chbRecibidos};
}

QList<QWidget*> PaginaIncidenciasInc::Casillas() const
{
    return {chbTodas(), rgInciMostrar, chbResueltas, chbSinResolver, chbPropios, chbRecibidos};
}

PaginaActuacionesInc::PaginaActuacionesInc(ContextoPagina<ModeloInfIncidencias> contexto, bool sinActuaciones, QWidget* padre)
    : PaginaListaConTodos<PaginaFiltroInc>({u"tsActuaciones"_s, u"&Actuaciones"_s, u"chlbActuaciones"_s, u"chbActuaciones"_s, u"Todas"_s},
                                           kDisposicion, contexto, padre)
{
    auto* izquierda = new QVBoxLayout;
    Fila().insertLayout(0, izquierda);
    rgActuMostrar = mostrar(*this, *izquierda, u"rgActuMostrar"_s, u" Actuaciones a mostrar "_s);
    const QList<QCheckBox*> estado = grupoCasillas(*this, *izquierda, u" Estado de las actuaciones "_s,
                                                   {{u"chbLeidas"_s, u"Leídas"_s},
                                                    {u"chbNoLeidas"_s, u"No leídas"_s},
                                                    {u"chbSolucionadas"_s, u"Solucionadas"_s},
                                                    {u"chbNoSolucionadas"_s, u"No solucionadas"_s}},
                                                   {u"chbNoLeidas"_s, u"chbNoSolucionadas"_s});
    chbLeidas = estado[0];
    chbNoLeidas = estado[1];
    chbSolucionadas = estado[2];
    chbNoSolucionadas = estado[3];
    QList<std::pair<QString, QString>> tipos{{u"chbActuPropias"_s, u"Actuaciones propias"_s}, {u"chbActuRecibidas"_s, u"Actuaciones recibidas"_s}};
    // Added at the end so that positions 0 and 1 stay own and received in both cases. Their names
    // are not among the checked ones passed below, so they start off.
    if (sinActuaciones)
        tipos += {{u"chbSinActuPropias"_s, u"Sin actuaciones propias"_s}, {u"chbSinActuRecibidas"_s, u"Sin actuaciones recibidas"_s}};
    const QList<QCheckBox*> tipo =
        grupoCasillas(*this, *izquierda, u" Tipo de actuaciones "_s, tipos, {u"chbActuPropias"_s, u"chbActuRecibidas"_s});
    chbActuPropias = tipo[0];
    chbActuRecibidas = tipo[1];
    // Positions 2 and 3 exist only when the boxes were asked for; reading them otherwise would run
    // past the list.
    if (sinActuaciones) {
        chbSinActuPropias = tipo[2];
        chbSinActuRecibidas = tipo[3];
    }
    izquierda->addStretch(1);
}

void PaginaActuacionesInc::Lee(FiltroIncidencias& f) const
{
    f.actuaciones = Seleccion();
    f.soloUltimaActu = rgActuMostrar->itemIndex() == 1;
    f.leidas = chbLeidas->isChecked();
    f.noLeidas = chbNoLeidas->isChecked();
    f.solucionadas = chbSolucionadas->isChecked();
    f.noSolucionadas = chbNoSolucionadas->isChecked();
    f.actuPropias = chbActuPropias->isChecked();
    f.actuRecibidas = chbActuRecibidas->isChecked();
    // Without the extra boxes the pointers are null and the setting reads as false.
    f.sinActuPropias = chbSinActuPropias && chbSinActuPropias->isChecked();
    f.sinActuRecibidas = chbSinActuRecibidas && chbSinActuRecibidas->isChecked();
}

QList<QCheckBox*> PaginaActuacionesInc::CasillasPerfil() const
{
    return {chbTodas(), chbLeidas, chbNoLeidas, chbActuPropias, chbActuRecibidas};
}

QList<QWidget*> PaginaActuacionesInc::Casillas() const
{
    return {chbTodas(), rgActuMostrar, chbLeidas, chbNoLeidas, chbSolucionadas, chbNoSolucionadas, chbActuPropias, chbActuRecibidas};
}

PaginaCasillasInc::PaginaCasillasInc(const QString& nombre, const QString& caption, const QList<Casilla>& casillas,
                                     ContextoPagina<ModeloInfIncidencias> contexto, QWidget* padre)
    : PaginaFiltroInc(nombre, caption, contexto, padre)
{
    auto* capa = new QVBoxLayout(this);
    for (const Casilla& casilla : casillas) {
        auto* c = new QCheckBox(casilla.texto, this);
        c->setObjectName(casilla.nombre);
        c->setChecked(true);
        capa->addWidget(c);
        // m_casillas and m_campos grow together: box i belongs to field i, which is how Lee pairs
        // them.
        m_casillas.append(c);
        m_campos.append(casilla.campo);
    }
    capa->addStretch(1);
}

void PaginaCasillasInc::Lee(FiltroIncidencias& f) const
{
    for (qsizetype i = 0; i < m_casillas.size(); ++i)
        f.*m_campos[i] = m_casillas[i]->isChecked();
}

QList<QWidget*> PaginaCasillasInc::Casillas() const
{
    // A QList of QCheckBox* does not convert to one of QWidget*, so the list is rebuilt from its
    // elements.
    return {m_casillas.begin(), m_casillas.end()};
}

QCheckBox* PaginaCasillasInc::CasillaDe(const QString& nombre) const
{
    // The first box with the name wins, and an unknown name gives null, which the caller must
    // expect.
    for (QCheckBox* c : m_casillas)
        if (c->objectName() == nombre)
            return c;
    return nullptr;
}

QList<PaginaCasillasInc::Casilla> PaginaCasillasInc::TiposRegistro()
{
    // Each entry ties a box to a bool of FiltroIncidencias: with chbReg unchecked, Lee sets
    // regional to false.
    return {{u"chbLocal"_s, u"Local"_s, &FiltroIncidencias::local},
            {u"chbReg"_s, u"Regional"_s, &FiltroIncidencias::regional},
            {u"chbNac"_s, u"Nacional"_s, &FiltroIncidencias::nacional}};
}

QList<PaginaCasillasInc::Casilla> PaginaCasillasInc::TiposCargo()
{
    // The order here is the order of the boxes on the tab.
    return {{u"chbInterno"_s, u"Interno"_s, &FiltroIncidencias::interno},
            {u"chbAgencia"_s, u"Agencia"_s, &FiltroIncidencias::agencia},
            {u"chbRepartidor"_s, u"Repartidor"_s, &FiltroIncidencias::repartidor},
            {u"chbCliente"_s, u"Cliente"_s, &FiltroIncidencias::cliente},
            {u"chbRuta"_s, u"Ruta"_s, &FiltroIncidencias::ruta}};
}

} // namespace informes
