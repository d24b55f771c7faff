#include "reports/traceability/finalclient/PaginasInfTrazEnvCli.h"

#include "base/appGlobales.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/ReglasCampos.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TextEdit.h"
#include "reports/traceability/finalclient/ModeloInfTrazEnvCli.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

const DisposicionListaConTodos kDisposicionTrazEnvCli{.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};

widgets::RadioGroup* grupoOpciones(QWidget& padre, const QString& nombre, const QString& titulo, const QStringList& opciones, int inicial)
{
    auto* g = new widgets::RadioGroup(titulo, &padre);
    g->setObjectName(nombre);
    for (const QString& o : opciones)
        g->addItem(o);
    // Chosen after the items are in, as the index refers to one of them.
    g->setItemIndex(inicial);
    return g;
}

// The branch's customers, the table's branch parameter aligned to the login's.
dataset::MemTable& clientesAgencia()
{
    // The page passes this function and not the table, so the branch parameter is aligned to the
    // session each time the table is asked for.
    dataset::MemTable& t = fcdmConsultas->tbConsClientes;
    reglascampos::AlineaParametros(t, {{u"V_COD_AGE"_s, SesionActiva.CodAgencia}});
    return t;
}

} // namespace

PaginaFiltroTrazEnvCli::PaginaFiltroTrazEnvCli(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfTrazEnvCli> contexto,
                                               QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

PaginaFechasTrazEnvCli::PaginaFechasTrazEnvCli(ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre)
    : PaginaFiltroTrazEnvCli(u"tsFechas"_s, u"Fechas"_s, contexto, padre)
{
    auto* capa = new QVBoxLayout(this);
    cbbFechas = new QComboBox(this);
    cbbFechas->setObjectName(u"cbbFechas"_s);
    cbbFechas->addItems(TextosFechaInfTrazEnvCli());
    // The enum value doubles as the item index, so TextosFechaInfTrazEnvCli must keep the enum's
    // order; Lee casts the index back.
    cbbFechas->setCurrentIndex(int(FechaInfTrazEnvCli::Transito));
    capa->addWidget(cbbFechas);
    const RangoFechas rango = CreaRangoFechas(this, QString(), Qt::Vertical);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    // The lists beside take the room left: a date keeps the width it shows whole in, beside its button.
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        fecha->setMinimumWidth(fecha->fontMetrics().horizontalAdvance(u"00/00/0000"_s) + 36);
    capa->addWidget(rango.grupo);
    capa->addStretch(1);
}

void PaginaFechasTrazEnvCli::Lee(FiltroInfTrazEnvCli& f) const
{
    // A combo with nothing selected has index -1, which the clamp turns into 0, Documentacion. The
    // bound 2 is the last date kind and has to grow with the enum.
    f.fecha = FechaInfTrazEnvCli(std::clamp(cbbFechas->currentIndex(), 0, 2));
    f.desde = DiaFecha(*cdeDesde);
    f.hasta = DiaFecha(*cdeHasta);
    f.focoDesde = cdeDesde;
    f.focoHasta = cdeHasta;
}

PaginaListaTrazEnvCli::PaginaListaTrazEnvCli(const NombresListaConTodos& nombres, SeleccionConTodos FiltroInfTrazEnvCli::* campo,
                                             ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre)
    : PaginaListaConTodos<PaginaFiltroTrazEnvCli>(nombres, kDisposicionTrazEnvCli, contexto, padre), m_campo(campo)
{
}

void PaginaListaTrazEnvCli::Lee(FiltroInfTrazEnvCli& f) const
{
    // The member pointer given at construction picks the target: a page built with
    // &FiltroInfTrazEnvCli::ageDes fills f.ageDes and nothing else, which lets one class serve
    // several tabs.
    f.*m_campo = Seleccion();
}

PaginaClientesTrazEnvCli::PaginaClientesTrazEnvCli(ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre)
    : PaginaFiltroTrazEnvCli(u"tsClientes"_s, u"&Clientes"_s, contexto, padre)
{
    auto* rejilla = new QGridLayout(this);
    int fila = 0;
    // The tuple carries the address of the member, so the loop sets m_desde and m_hasta
    // themselves. The suffix completes the control names, as in beCodCliDesde and edCodCliDesde.
    // Leaving either field or choosing a customer runs MuestraTodos over both.
    for (auto [campo, sufijo, titulo] : {std::tuple{&m_desde, u"Desde"_s, u"Desde"_s}, std::tuple{&m_hasta, u"Hasta"_s, u"Hasta"_s}}) {
        *campo = new CampoCodigo(contexto.ventana, *this, u"beCodCli"_s + sufijo, u"edCodCli"_s + sufijo, u"Buscar cliente"_s, clientesAgencia,
                                 u"TfManConsClientes"_s, [] { return QString(); });
        (*campo)->setCampoDescripcion(u"V_NOM"_s);
        (*campo)->setAlSalir([this] { MuestraTodos(); });
        (*campo)->setTrasElegir([this](bool) { MuestraTodos(); });
        (*campo)->codigo()->installEventFilter(this);
        auto* etiqueta = new QLabel(titulo, this);
        etiqueta->setBuddy((*campo)->codigo());
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addLayout((*campo)->fila(), fila, 1);
        ++fila;
    }
    rejilla->setRowStretch(fila, 1);
    // The public pointers are shortcuts to the controls inside the two CampoCodigo, so they can be
    // filled only after the loop has created them.
    beCodCliDesde = m_desde->codigo();
    edCodCliDesde = m_desde->descripcion();
    beCodCliHasta = m_hasta->codigo();
    edCodCliHasta = m_hasta->descripcion();
}

void PaginaClientesTrazEnvCli::MuestraTodos()
{
    for (const CampoCodigo* c : {m_desde, m_hasta})
        if (c->codigo()->text().trimmed().isEmpty()) {
            // An empty code and one of several blanks both end as exactly one blank, the form that
            // eventFilter compares with. A field holding a code keeps its code and its name.
            c->codigo()->setText(u" "_s);
            c->descripcion()->setText(QString::fromUtf16(TodosLosClientes));
        }
}

// Entering a code that is a single blank empties it, so that a code can be typed at once.
bool PaginaClientesTrazEnvCli::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        for (const CampoCodigo* c : {m_desde, m_hasta})
            if (objeto == c->codigo() && c->codigo()->text() == u" ") {
                c->codigo()->clear();
                m_contexto.ventana.setStrContenido(u" "_s);
            }
    // The event is passed on in every case, so the control still receives its focus normally after
    // being emptied.
    return PaginaFiltroTrazEnvCli::eventFilter(objeto, evento);
}

void PaginaClientesTrazEnvCli::Lee(FiltroInfTrazEnvCli& f) const
{
    f.cliDesde = beCodCliDesde->text();
    f.cliHasta = beCodCliHasta->text();
}

PaginaOtrosTrazEnvCli::PaginaOtrosTrazEnvCli(ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre)
    : PaginaFiltroTrazEnvCli(u"tsOtros"_s, u"O&tros"_s, contexto, padre)
{
    auto* capa = new QHBoxLayout(this);
    rgLecturas = grupoOpciones(*this, u"rgLecturas"_s, u" Lecturas "_s, {u"Con lect. pendientes"_s, u"Sin lect. pendientes"_s, u"Todos"_s},
                               int(LecturasInfTrazEnvCli::ConPendientes));
    rgValidados = grupoOpciones(*this, u"rgValidados"_s, u" Validados "_s, {u"Validados"_s, u"No validados"_s, u"Todos"_s},
                                int(ValidadosInfTrazEnvCli::NoValidados));
    capa->addWidget(rgLecturas);
    capa->addWidget(rgValidados);
}

void PaginaOtrosTrazEnvCli::Lee(FiltroInfTrazEnvCli& f) const
{
    // Index 1 gives SinPendientes and NoValidados. An index below 0 would become 0, that is
    // ConPendientes and Validados, so the cast never yields a value outside the enums.
    f.lecturas = LecturasInfTrazEnvCli(std::clamp(rgLecturas->itemIndex(), 0, 2));
    f.validados = ValidadosInfTrazEnvCli(std::clamp(rgValidados->itemIndex(), 0, 2));
}

PaginaLecturasTrazEnvCli::PaginaLecturasTrazEnvCli(ContextoPagina<ModeloInfTrazEnvCli> contexto, QWidget* padre)
    : PaginaFormulario(u"tsLecturas"_s, u"Lecturas"_s, padre)
{
    auto* rejilla = new QGridLayout(this);
    // The condition is passed as a function, not as ready text, because it depends on the
    // session's branch and user type.
    m_punto = new CampoCodigo(
        contexto.ventana, *this, u"beCodPuntoLect"_s, u"edCodPuntoLect"_s, u"Buscar pto. de lectura"_s,
        []() -> dataset::MemTable& { return fcdmConsultas->tbConsPuntoLect; }, u"TfManConsPuntoLect"_s, &FiltroPuntosLectura);
    beCodPuntoLect = m_punto->codigo();
    edCodPuntoLect = m_punto->descripcion();
    // Room for a point's usual description ("Reparto al día siguiente").
    edCodPuntoLect->setMinimumWidth(edCodPuntoLect->fontMetrics().averageCharWidth() * 24);
    auto* lbPunto = new QLabel(u"Punto lect."_s, this);
    lbPunto->setBuddy(beCodPuntoLect);
    rejilla->addWidget(lbPunto, 0, 0);
    rejilla->addLayout(m_punto->fila(), 0, 1);
    int fila = 1;
    // Both boxes start checked, matching the defaults of OpcionesLecturaTrazEnvCli. The rows
    // follow on from the point in row 0, so they take rows 1 and 2.
    for (auto [casilla, nombre, texto] : {std::tuple{&chbMensaje, u"chbMensaje"_s, u"Mostrar mensajes de error"_s},
                                          std::tuple{&chbValidarEnvio, u"chbValidarEnvio"_s, u"Validar envío si se leen todos sus bultos"_s}}) {
        *casilla = new QCheckBox(texto, this);
        (*casilla)->setObjectName(nombre);
        (*casilla)->setChecked(true);
        rejilla->addWidget(*casilla, fila++, 1);
    }
    auto* lbEnvio = new QLabel(u"Envío"_s, this);
    meEnvio = new widgets::TextEdit(this);
    meEnvio->setObjectName(u"meEnvio"_s);
    QFont negrita(u"Arial"_s);
    negrita.setBold(true);
    meEnvio->setFont(negrita);
    lbEnvio->setBuddy(meEnvio);
    rejilla->addWidget(lbEnvio, fila, 0);
    rejilla->addWidget(meEnvio, fila, 1);
    // The edit stands in row 3, so row 4, which is empty, takes the spare height and keeps the
    // controls together at the top.
    rejilla->setRowStretch(fila + 1, 1);
}

QString PaginaLecturasTrazEnvCli::FiltroPuntosLectura()
{
    // A point passes when it is active, belongs to the login's branch and is tied to no customer,
    // which a null code also expresses. The parentheses keep the "or" from undoing the branch and
    // active conditions.
    QString filtro = u"V_COD_AGE = "_s + querytext::quoted(SesionActiva.CodAgencia) + u" and B_ACTIVO = True and (V_COD_CLI is null or V_COD_CLI = "_s
                     + querytext::quoted(QString()) + u")"_s;
    // The same two user types as UsuarioInfTrazEnvCli::Administrador; both tests have to change
    // together. Anyone else is not offered the points reserved for administrators.
    if (SesionActiva.TipoUsuario != u"2" && SesionActiva.TipoUsuario != u"3")
        filtro += u" and B_SOLO_ADMIN = False"_s;
    return filtro;
}

} // namespace informes
