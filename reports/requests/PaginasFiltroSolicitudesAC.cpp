/*
 * Builds the tabs of the requests report's filter panel and reads their controls into a
 * FiltroInfSolicitudesAC. Each concrete page creates its controls in its constructor and copies
 * them out in Lee, where a combo's position, not its text, decides the value, so item order must
 * follow the enums and code tables. Lee writes only the page's own fields, so several pages can
 * fill one filter in turn. The list of requested fields is filled separately, from a table,
 * through CargaCamposSolicitados.
 */
#include "reports/requests/PaginasFiltroSolicitudesAC.h"

#include "base/CamposEnvMod.h"
#include "framework/forms/CamposEnviosMod.h"
#include "framework/forms/RangoFechas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace solicitudes {

namespace {

const DisposicionListaConTodos kDisposicion{.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};

// Adding items to an empty QComboBox selects the first one, so a new combo starts at index 0,
// matching the filter's defaults.
QComboBox* combo(QWidget* padre, const QString& nombre, const QStringList& items)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->addItems(items);
    return c;
}

QComboBox* tresOpciones(QWidget* padre, const QString& nombre)
{
    return combo(padre, nombre, {u"Todos"_s, u"Sí"_s, u"No"_s});
}

QCheckBox* casilla(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    c->setChecked(true);
    return c;
}

// Depends on the item order set in tresOpciones: 1 is Yes and 2 is No. Anything else, including -1
// for a combo with no selection, counts as All.
ThreeWay tresVias(const QComboBox& c)
{
    return c.currentIndex() == 1 ? ThreeWay::Yes : c.currentIndex() == 2 ? ThreeWay::No : ThreeWay::All;
}

CodigosMarcados marcados(const SeleccionConTodos& s)
{
    return {s.todos, s.codigos};
}

} // namespace

PaginaFiltroSolicitudes::PaginaFiltroSolicitudes(const QString& nombre, const QString& caption, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre)
{
}

PaginaFechasSolicitudes::PaginaFechasSolicitudes(QWidget* padre)
    : PaginaFiltroSolicitudes(u"tsFechasEstados"_s, u"Filtro de fechas y estados"_s, padre)
{
    auto* capa = new QVBoxLayout(this);
    const RangoFechas rango = CreaRangoFechas(this, u" Rango de fechas "_s, Qt::Vertical);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    cbbFechas = combo(rango.grupo, u"cbbFechas"_s, {u"Alta"_s, u"Lectura"_s, u"Gestión"_s, u"Finalización"_s, u"Tránsito envío"_s});
    rango.rejilla->addWidget(cbbFechas, 2, 0, 1, 2);
    capa->addWidget(rango.grupo);
    auto* estado = new QFormLayout;
    cbbEstadoSolicitud = combo(this, u"cbbEstadoSolicitud"_s, {u"Todos"_s, u"No leída"_s, u"Leída"_s, u"En gestión"_s, u"Finalizada"_s});
    estado->addRow(u"Estado"_s, cbbEstadoSolicitud);
    capa->addLayout(estado);
    capa->addStretch(1);
}

void PaginaFechasSolicitudes::Lee(FiltroInfSolicitudesAC& f) const
{
    // A combo with no selection reports -1, which becomes 0 and so Alta. The cast needs the five
    // items to keep the enumerators' order.
    f.Fechas = TipoFechaSolicitud(std::max(0, cbbFechas->currentIndex()));
    // An empty editor leaves that end of the range unset; otherwise only the day is kept and any
    // time is dropped.
    f.Desde = cdeDesde->date() ? std::optional<QDate>(cdeDesde->date()->date()) : std::nullopt;
    f.Hasta = cdeHasta->date() ? std::optional<QDate>(cdeHasta->date()->date()) : std::nullopt;
    static const QString estados[] = {QString(), u"A"_s, u"L"_s, u"P"_s, u"R"_s};
    f.Estado = estados[std::clamp(cbbEstadoSolicitud->currentIndex(), 0, 4)];
}

// The member pointers say where the page writes: `lista` selects the filter's code list and each
// Casilla names its flag, so one class can serve several tabs without a subclass for each.
PaginaListaSolicitudes::PaginaListaSolicitudes(const NombresListaConTodos& nombres, CodigosMarcados FiltroInfSolicitudesAC::* lista,
                                               const QList<Casilla>& casillas, QWidget* padre)
    : PaginaListaConTodos<PaginaFiltroSolicitudes>(nombres, kDisposicion, padre), m_lista(lista)
{
    if (casillas.isEmpty())
        return;
    auto* columna = new QVBoxLayout;
    QGroupBox* grupo = nullptr;
    QVBoxLayout* capaGrupo = nullptr;
    for (const Casilla& c : casillas) {
        // A new group box starts when the title differs from the previous entry's, so boxes of one
        // group must be adjacent: titles X, X, Y make two groups, while X, Y, X make three.
        if (!grupo || grupo->title() != c.grupo) {
            grupo = new QGroupBox(c.grupo, this);
            capaGrupo = new QVBoxLayout(grupo);
            columna->addWidget(grupo);
        }
        QCheckBox* caja = casilla(grupo, c.nombre, c.texto);
        capaGrupo->addWidget(caja);
        // Both lists grow in step, so the same index links a box with its flag; Lee depends on
        // that.
        m_casillas.append(caja);
        m_campos.append(c.campo);
    }
    columna->addStretch(1);
    Fila().addLayout(columna);
}

void PaginaListaSolicitudes::Lee(FiltroInfSolicitudesAC& f) const
{
    f.*m_lista = marcados(Seleccion());
    for (qsizetype i = 0; i < m_casillas.size(); ++i)
        f.*m_campos[i] = m_casillas[i]->isChecked();
}

QList<QCheckBox*> PaginaListaSolicitudes::Casillas() const
{
    // The list's own box comes first, then the extra ones. It is kept out of m_casillas because it
    // has no flag of its own in m_campos and is read through Seleccion().
    return QList<QCheckBox*>{chbTodas()} + m_casillas;
}

QCheckBox* PaginaListaSolicitudes::CasillaDe(const QString& nombre) const
{
    // Only the extra boxes are searched, so the name of the list's own box gives nullptr, as an
    // unknown name does.
    for (QCheckBox* c : m_casillas)
        if (c->objectName() == nombre)
            return c;
    return nullptr;
}

PaginaOtrosSolicitudes::PaginaOtrosSolicitudes(QWidget* padre) : PaginaFiltroSolicitudes(u"tsOtros"_s, u"O&tros"_s, padre)
{
    auto* fila = new QHBoxLayout(this);
    auto* combos = new QFormLayout;
    cbbTrazabilidad = tresOpciones(this, u"cbbTrazabilidad"_s);
    cbbDigitalizado = tresOpciones(this, u"cbbDigitalizado"_s);
    cbbReembolso = tresOpciones(this, u"cbbReembolso"_s);
    cbbAnticipo = tresOpciones(this, u"cbbAnticipo"_s);
    cbbPorteDeb = tresOpciones(this, u"cbbPorteDeb"_s);
    cbbCobroCte = tresOpciones(this, u"cbbCobroCte"_s);
    combos->addRow(u"Trazabilidad"_s, cbbTrazabilidad);
    combos->addRow(u"Digitalizado"_s, cbbDigitalizado);
    combos->addRow(u"Reembolso"_s, cbbReembolso);
    combos->addRow(u"Anticipo"_s, cbbAnticipo);
    combos->addRow(u"Porte debido"_s, cbbPorteDeb);
    combos->addRow(u"Cobro cte."_s, cbbCobroCte);
    fila->addLayout(combos);
    auto* consultas = new QGroupBox(u" Consultas a mostrar "_s, this);
    consultas->setObjectName(u"gbConsultas"_s);
    auto* capa = new QVBoxLayout(consultas);
    chbAnulaciones = casilla(consultas, u"chbAnulaciones"_s, u"Anulaciones"_s);
    chbModificaciones = casilla(consultas, u"chbModificaciones"_s, u"Modificaciones"_s);
    capa->addWidget(chbAnulaciones);
    capa->addWidget(chbModificaciones);
    capa->addStretch(1);
    fila->addWidget(consultas);
    fila->addStretch(1);
}

void PaginaOtrosSolicitudes::Lee(FiltroInfSolicitudesAC& f) const
{
    f.Trazabilidad = tresVias(*cbbTrazabilidad);
    f.Digitalizado = tresVias(*cbbDigitalizado);
    f.Reembolso = tresVias(*cbbReembolso);
    f.Anticipo = tresVias(*cbbAnticipo);
    f.PorteDeb = tresVias(*cbbPorteDeb);
    f.CobroCte = tresVias(*cbbCobroCte);
    f.Anulaciones = chbAnulaciones->isChecked();
    f.Modificaciones = chbModificaciones->isChecked();
}

PaginaCamposSolicitados::PaginaCamposSolicitados(QWidget* padre)
    : PaginaListaConTodos<PaginaFiltroSolicitudes>(
          {u"tsCamposSolicitados"_s, u"Campos solicitados"_s, u"chlbCamposSolicitados"_s, u"chbCamposSolicitados"_s, u"Todos"_s}, kDisposicion,
          padre)
{
    auto* combos = new QFormLayout;
    cbbSolicitado = combo(this, u"cbbSolicitado"_s, {u"Todos"_s, u"Cargo"_s, u"Origen"_s, u"Destino"_s});
    cbbSorter = tresOpciones(this, u"cbbSorter"_s);
    combos->addRow(u"Solicitado por"_s, cbbSolicitado);
    combos->addRow(u"Pasado por sorter"_s, cbbSorter);
    Fila().addLayout(combos);
}

void PaginaCamposSolicitados::Lee(FiltroInfSolicitudesAC& f) const
{
    f.CamposSolicitados = marcados(Seleccion());
    f.Solicitado = SolicitadoPor(std::clamp(cbbSolicitado->currentIndex(), 0, 3));
    f.Sorter = tresVias(*cbbSorter);
}

void PaginaCamposSolicitados::CargaCamposSolicitados(dataset::MemTable& campos)
{
    widgets::CheckList& lista = *chlbLista();
    // The old items go first, so loading again does not list the fields twice.
    lista.clearItems();
    // A table still open from an earlier load is closed, so that open() runs with the parameter
    // set here.
    if (campos.isActive())
        campos.close();
    campos.setParam(u"AddSQL"_s, QString());
    campos.open();
    for (campos.first(); !campos.eof(); campos.next()) {
        const QString nombre = campos.value(u"V_NOM_CAMPO"_s).toString();
        if (const TCampoEnvMod* campo = BuscaCampoEnvMod(nombre))
            lista.addItem(nombre, campo->Descripcion.text(), chbTodas()->isChecked());
    }
}

} // namespace solicitudes
