/*
 * Builds the filter tabs of the parcel reports and turns the state of their controls into a
 * FiltroBultos. A page creates its widgets in the constructor, has its lists filled by Carga or
 * CopiaDe, and is read by Lee whenever the filter is needed. Lee writes just the fields its page
 * owns, so one filter can pass through several pages and keeps its defaults for a tab the window
 * lacks. Two pages react to clicks: the pair of boxes excludes one another, and a reading point
 * group carries its points along.
 */
#include "reports/traceability/parcels/PaginasBultos.h"

#include "base/appListasChequeo.h"
#include "framework/forms/RangoFechas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

const DisposicionListaConTodos kDisposicion{.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};

// Changes a copy of the widget's own font, so its weight and style survive. The TypeWriter hint
// lets Qt choose a fixed-pitch substitute where Courier New is not installed, and the size is in
// pixels, not points.
void fuenteFija(QWidget& w)
{
    QFont fija = w.font();
    fija.setFamily(u"Courier New"_s);
    fija.setStyleHint(QFont::TypeWriter);
    fija.setPixelSize(11);
    w.setFont(fija);
}

} // namespace

PaginaFiltroBultos::PaginaFiltroBultos(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfBultos> contexto, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

// Keeps its own copy of the kinds, because the combo holds just their texts and Fecha() goes from
// row to kind by position.
PaginaFechasBultos::PaginaFechasBultos(const QString& caption, const QList<FechaBultos>& fechas, ContextoPagina<ModeloInfBultos> contexto,
                                       QWidget* padre)
    : PaginaFiltroBultos(u"tsRangoFechas"_s, caption, contexto, padre), m_fechas(fechas)
{
    auto* capa = new QVBoxLayout(this);
    auto* buscar = new QGroupBox(u" Buscar por fecha de "_s, this);
    buscar->setObjectName(u"gbBuscarFecha"_s);
    auto* b = new QVBoxLayout(buscar);
    cbbFechas = new QComboBox(buscar);
    cbbFechas->setObjectName(u"cbbFechas"_s);
    // Row i of the combo must stay the kind at i of m_fechas: sorting the combo or inserting a row
    // would make Fecha() return another kind.
    for (FechaBultos f : fechas)
        cbbFechas->addItem(TextoFechaBultos(f));
    // If the window does not offer Transito, indexOf gives -1 and the combo starts with nothing
    // selected; Fecha() then answers Transito all the same.
    cbbFechas->setCurrentIndex(int(fechas.indexOf(FechaBultos::Transito)));
    b->addWidget(cbbFechas);
    capa->addWidget(buscar);
    const RangoFechas rango = CreaRangoFechas(this, QString(), Qt::Vertical);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    capa->addWidget(rango.grupo);
    capa->addStretch(1);
}

FechaBultos PaginaFechasBultos::Fecha() const
{
    const int i = cbbFechas->currentIndex();
    return i >= 0 && i < m_fechas.size() ? m_fechas[i] : FechaBultos::Transito;
}

void PaginaFechasBultos::Lee(FiltroBultos& f) const
{
    f.fecha = Fecha();
    f.desde = DiaFecha(*cdeDesde);
    f.hasta = DiaFecha(*cdeHasta);
    // The filter takes the editors along with their dates, so it belongs to the lifetime of this
    // page.
    f.focoDesde = cdeDesde;
    f.focoHasta = cdeHasta;
}

// The pointer to member lets one class serve many tabs: built with &FiltroBultos::ageOri, Lee
// fills ageOri. Two pages given the same member would overwrite each other, the last one read
// winning.
PaginaListaBultos::PaginaListaBultos(const NombresListaConTodos& nombres, SeleccionConTodos FiltroBultos::* campo,
                                     ContextoPagina<ModeloInfBultos> contexto, QWidget* padre)
    : PaginaListaConTodos<PaginaFiltroBultos>(nombres, kDisposicion, contexto, padre), m_campo(campo)
{
    fuenteFija(*chlbLista());
}

void PaginaListaBultos::Lee(FiltroBultos& f) const
{
    f.*m_campo = Seleccion();
}

PaginaParBultos::PaginaParBultos(const Nombres& n, ParBultos FiltroBultos::* par, QStringList FiltroBultos::* codigos,
                                 ContextoPagina<ModeloInfBultos> contexto, QWidget* padre)
    : PaginaFiltroBultos(n.pagina, n.caption, contexto, padre), m_par(par), m_codigos(codigos)
{
    auto* capa = new QVBoxLayout(this);
    auto* cajas = new QHBoxLayout;
    chbSea = new QCheckBox(n.textoSea, this);
    chbSea->setObjectName(n.sea);
    chbNoSea = new QCheckBox(n.textoNoSea, this);
    chbNoSea->setObjectName(n.noSea);
    cajas->addWidget(chbSea);
    cajas->addWidget(chbNoSea);
    cajas->addStretch(1);
    capa->addLayout(cajas);
    chlbLista = new widgets::CheckList(this);
    chlbLista->setObjectName(n.lista);
    fuenteFija(*chlbLista);
    // Matches both boxes being off at the start; from here on pulsada switches it.
    chlbLista->setEnabled(false);
    capa->addWidget(chlbLista, 1);
    // Qt emits clicked for the user's clicks but not for setChecked, so switching the other box
    // off does not call pulsada again. For the same reason, code that sets a box must enable the
    // list itself.
    for (QCheckBox* caja : {chbSea, chbNoSea})
        connect(caja, &QCheckBox::clicked, this, [this, caja] { pulsada(caja); });
}

// The other box goes off; the list follows the clicked box, its checked items kept.
void PaginaParBultos::pulsada(QCheckBox* caja)
{
    // The box already has its new state here. With chbSea on, a click on chbNoSea turns chbSea off
    // and leaves the list enabled; a second click on chbNoSea leaves both off and the list
    // disabled.
    if (caja->isChecked())
        (caja == chbSea ? chbNoSea : chbSea)->setChecked(false);
    chlbLista->setEnabled(caja->isChecked());
}

// Takes codes and texts but not the marks, so the copy starts unchecked. It is taken once: the
// source must be loaded already, and later changes to it do not arrive here.
void PaginaParBultos::CopiaDe(const widgets::CheckList& lista) const
{
    chlbLista->clearItems();
    for (int i = 0; i < lista.itemCount(); ++i)
        chlbLista->addItem(lista.itemCode(i), lista.itemText(i), false);
}

void PaginaParBultos::Carga(dataset::MemTable& tabla, const QString& descripcion, const QString& filtro) const
{
    chlbLista->clearItems();
    QStringList codigos;
    CargaListaChequeo(tabla, *chlbLista, u"V_COD"_s, descripcion, codigos, filtro, QString(), QString(), false, true, 0, false);
}

void PaginaParBultos::Lee(FiltroBultos& f) const
{
    // The codes are read even with both boxes off: items marked earlier still come out beside
    // Ninguno, so whoever uses the filter has to look at the ParBultos before the codes.
    f.*m_par = chbSea->isChecked() ? ParBultos::Sea : chbNoSea->isChecked() ? ParBultos::NoSea : ParBultos::Ninguno;
    f.*m_codigos = chlbLista->checkedCodes();
}

PaginaPuntosBultos::PaginaPuntosBultos(ContextoPagina<ModeloInfBultos> contexto, QWidget* padre)
    : PaginaFiltroBultos(u"tsLectura"_s, u"&Lectura"_s, contexto, padre)
{
    auto* capa = new QHBoxLayout(this);
    auto* grupos = new QGroupBox(u" Grupos de puntos de lectura "_s, this);
    grupos->setObjectName(u"gbGrupoPunLect"_s);
    m_grupos = ListaConTodos::Nueva(grupos, *new QVBoxLayout(grupos), u"chlbGrupoPunLect"_s, u"chbGrupoPunLect"_s, u"Todos"_s, kDisposicion);
    m_grupos.grupo = grupos;
    auto* puntos = new QGroupBox(u" Elija los puntos de lectura a consultar "_s, this);
    puntos->setObjectName(u"gbPuntoLect"_s);
    m_puntos = ListaConTodos::Nueva(puntos, *new QVBoxLayout(puntos), u"chlbPuntoLect"_s, u"chbPuntoLect"_s, u"Todos"_s, kDisposicion);
    m_puntos.grupo = puntos;
    fuenteFija(*m_grupos.lista);
    fuenteFija(*m_puntos.lista);
    capa->addWidget(grupos, 1);
    capa->addWidget(puntos, 1);
    // Connected before any data is loaded; marcaGrupo ignores changes until Carga has supplied the
    // points' table.
    connect(m_grupos.lista, &widgets::CheckList::itemCheckChanged, this,
            [this](int i, bool marcado) { marcaGrupo(m_grupos.lista->itemCode(i), marcado); });
}

// The points' table is kept, not just read: marcaGrupo searches it at each group change, so it
// must outlive the page's use and stay loaded.
void PaginaPuntosBultos::Carga(dataset::MemTable& grupos, dataset::MemTable& puntos, bool administrador)
{
    m_grupos.Carga(grupos, u"V_DES"_s, QString(), false);
    m_puntos.Carga(puntos, u"V_DES"_s, administrador ? u"B_ACTIVO = 'True'"_s : u"(B_ACTIVO = 'True') and (B_SOLO_ADMIN = 'False')"_s);
    m_tablaPuntos = &puntos;
}

// An unchecked group takes the points' box off without clearing the points; then the group's
// points follow it. Points without a group, or not found, stay.
void PaginaPuntosBultos::marcaGrupo(const QString& grupo, bool marcado)
{
    if (!m_tablaPuntos)
        return;
    if (!marcado && m_puntos.todos->isChecked()) {
        // Blocks the box's signal, which would otherwise pass the change on to the points. The
        // block ends with these braces, before the points themselves are changed.
        const QSignalBlocker bloqueo(m_puntos.todos);
        m_puntos.todos->setChecked(false);
    }
    const QString codigoGrupo = grupo.trimmed();
    // With points 1 in group A, 2 in group B and 3 in none, all checked, unchecking A unchecks 1
    // and leaves 2 and 3 as they were.
    for (int i = 0; i < m_puntos.lista->itemCount(); ++i) {
        const core::Variant g = m_tablaPuntos->lookup(u"V_COD"_s, {core::Variant(m_puntos.lista->itemCode(i).trimmed())}, u"V_COD_GRUPO"_s);
        if (g.isNull() || g.isUnassigned())
            continue;
        const QString deGrupo = g.toString().trimmed();
        // Both codes are trimmed, so "A " and "A" are the same group. The test for empty keeps a
        // point with a blank group from following a group whose code is blank.
        if (!deGrupo.isEmpty() && deGrupo == codigoGrupo)
            m_puntos.lista->setItemChecked(i, marcado);
    }
}

void PaginaPuntosBultos::Lee(FiltroBultos& f) const
{
    // Groups are only a quick way to mark points; the filter receives the points alone.
    f.puntos = m_puntos.Seleccion();
}

PaginaMostrarBultos::PaginaMostrarBultos(const Nombres& n, ContextoPagina<ModeloInfBultos> contexto, QWidget* padre)
    : PaginaFiltroBultos(n.pagina, n.caption, contexto, padre)
{
    auto* capa = new QVBoxLayout(this);
    // Without these buttons both pointers stay null, which Lee and Casillas test for.
    if (n.historico) {
        rbtnSobrasActuales = new QRadioButton(u"Mostrar sólo las sobras actuales"_s, this);
        rbtnSobrasActuales->setObjectName(u"rbtnSobrasActuales"_s);
        rbtnSobrasActuales->setChecked(true);
        rgSobrasHistorico = new QRadioButton(u"Mostrar los bultos que han sido sobras"_s, this);
        rgSobrasHistorico->setObjectName(u"rgSobrasHistorico"_s);
        capa->addWidget(rbtnSobrasActuales);
        capa->addWidget(rgSobrasHistorico);
    }
    auto* fila = new QHBoxLayout;
    auto* etiqueta = new QLabel(n.etiqueta, this);
    cbbMostrarExcl = new QComboBox(this);
    cbbMostrarExcl->setObjectName(n.combo);
    cbbMostrarExcl->addItems({u"Sí"_s, u"No"_s, n.todos});
    // Row 1 is "No", the same as the default of FiltroBultos::excluidos.
    cbbMostrarExcl->setCurrentIndex(1);
    etiqueta->setBuddy(cbbMostrarExcl);
    fila->addWidget(etiqueta);
    fila->addWidget(cbbMostrarExcl, 1);
    capa->addLayout(fila);
    capa->addStretch(1);
}

void PaginaMostrarBultos::Lee(FiltroBultos& f) const
{
    f.historico = rgSobrasHistorico && rgSobrasHistorico->isChecked();
    f.excluidos = threeWayOf(cbbMostrarExcl->currentText());
}

QList<QWidget*> PaginaMostrarBultos::Casillas() const
{
    QList<QWidget*> out;
    // The two buttons are created together, so testing one covers both.
    if (rbtnSobrasActuales)
        out = {rbtnSobrasActuales, rgSobrasHistorico};
    return out;
}

} // namespace informes
