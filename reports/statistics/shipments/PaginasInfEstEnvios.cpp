/*
 * Builds the tabs of the shipment statistics' filter panel and copies what their widgets show into
 * a FiltroInfEstEnvios. The constructors create the widgets in their start state and the const Lee
 * methods read them back when a query is prepared, so until then the widgets alone hold the
 * choices. The results tab has no Lee and hands its grouping back through Agrupacion. The
 * last-state list has to be loaded before CopiaEstados can fill the second state list from it.
 */
#include "reports/statistics/shipments/PaginasInfEstEnvios.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/RadioGroup.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// The parent owns the box and the layout places it. The object name tells the box apart when its
// checked state is registered for the profile, so it has to stay unique within the form.
QCheckBox* Casilla(QWidget* padre, QLayout& layout, const QString& nombre, const QString& texto, bool marcada)
{
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    c->setChecked(marcada);
    layout.addWidget(c);
    return c;
}

} // namespace

// In order: the page's name, its tab caption, the list's name, the name of the box over the list
// and that box's text.
NombresListaConTodos NombresTipoServEstEnvios()
{
    return {u"tsTipoServ"_s, u"Tipo &servicio"_s, u"chlbTipoServ"_s, u"chbTipoServ"_s, u"Todos"_s};
}

PaginaEstadoEstEnvios::PaginaEstadoEstEnvios(QWidget* padre)
    : PaginaListaConTodos<>({u"tsEstadoUlt"_s, u"&Estado"_s, u"chlbEstadoUlt"_s, u"chbEstadoUlt"_s, u"Todos"_s}, DisposicionDiasEntrega(),
                            padre)
{
    auto* etiqueta = new QLabel(u"Último estado"_s, this);
    etiqueta->setObjectName(u"lbEstadoUlt"_s);
    // Position 0 puts the label before whatever the base class already laid out in this row.
    Fila().insertWidget(0, etiqueta, 0, Qt::AlignTop);
    auto* columna = new QVBoxLayout;
    chbEstadoPasado = Casilla(this, *columna, u"chbEstadoPasado"_s, u"Haya pasado por"_s, false);
    chbEstadoNoPasado = Casilla(this, *columna, u"chbEstadoNoPasado"_s, u"No haya pasado por"_s, false);
    chlbEstadoPasado = new widgets::CheckList(this);
    chlbEstadoPasado->setObjectName(u"chlbEstadoPasado"_s);
    chlbEstadoPasado->setFont(chlbLista()->font());
    // Neither box is checked yet, so there is no condition for these states to belong to.
    chlbEstadoPasado->setEnabled(false);
    columna->addWidget(chlbEstadoPasado, 1);
    Fila().addLayout(columna, 1);
    // QCheckBox::clicked follows the user and not setChecked, so unchecking the other box inside
    // pulsado does not call pulsado again. For the same reason a box checked by code leaves the
    // list's enabling as it was, and the form sets it by hand in FormCreate.
    connect(chbEstadoPasado, &QCheckBox::clicked, this, [this] { pulsado(chbEstadoPasado, chbEstadoNoPasado); });
    connect(chbEstadoNoPasado, &QCheckBox::clicked, this, [this] { pulsado(chbEstadoNoPasado, chbEstadoPasado); });
}

// Keeps at most one box checked while still allowing none, which an exclusive button group would
// not. With "Haya pasado por" checked, a click on "No haya pasado por" unchecks the first and
// leaves the list enabled; a second click leaves both unchecked and disables the list.
void PaginaEstadoEstEnvios::pulsado(QCheckBox* caja, QCheckBox* otra)
{
    if (caja->isChecked())
        otra->setChecked(false);
    chlbEstadoPasado->setEnabled(caja->isChecked());
}

// Clearing first keeps a second call from doubling the items. Marks already made in this list are
// lost, so the call belongs after the last-state list is loaded and before the kept codes are
// checked again.
void PaginaEstadoEstEnvios::CopiaEstados()
{
    chlbEstadoPasado->clearItems();
    for (int i = 0; i < chlbLista()->itemCount(); ++i)
        chlbEstadoPasado->addItem(chlbLista()->itemCode(i), chlbLista()->itemText(i), false);
}

// The codes are copied even when their list is disabled, so estadosPaso can hold codes while paso
// is Ninguno.
void PaginaEstadoEstEnvios::Lee(FiltroInfEstEnvios& filtro) const
{
    filtro.estadoUlt = Seleccion();
    filtro.paso = chbEstadoPasado->isChecked()     ? PasoEstEnvios::HayaPasado
                  : chbEstadoNoPasado->isChecked() ? PasoEstEnvios::NoHayaPasado
                                                   : PasoEstEnvios::Ninguno;
    filtro.estadosPaso = chlbEstadoPasado->checkedCodes();
}

PaginaIncidenciasEstEnvios::PaginaIncidenciasEstEnvios(QWidget* padre)
    : PaginaListaConTodos<>({u"tsIncidencias"_s, u"&Incidencias"_s, u"chlbIncidencias"_s, u"chbIncidencias"_s, u"Todas"_s},
                            DisposicionDiasEntrega(), padre)
{
    auto* grupo = new QGroupBox(u" Estado de las incidencias "_s, this);
    grupo->setObjectName(u"gbEstadoIncidencias"_s);
    auto* estados = new QVBoxLayout(grupo);
    // The boxes are children of the group and not of the page, so they follow the group when it is
    // hidden or disabled.
    chbResueltas = Casilla(grupo, *estados, u"chbResueltas"_s, u"Resueltas"_s, true);
    chbSinResolver = Casilla(grupo, *estados, u"chbSinResolver"_s, u"Sin resolver"_s, true);
    estados->addStretch(1);
    Fila().addWidget(grupo);
}

// The two flags are read independently, so each of the four combinations can reach the filter,
// both off included.
void PaginaIncidenciasEstEnvios::Lee(FiltroInfEstEnvios& filtro) const
{
    filtro.incidencias = Seleccion();
    filtro.resueltas = chbResueltas->isChecked();
    filtro.sinResolver = chbSinResolver->isChecked();
}

// The order of the entries decides their place: the first six, down to "Gestión origen", fill the
// left column and the other five the right one.
PaginaCombosEstEnvios* PaginaCombosEstEnvios::Otras(QWidget* padre)
{
    using C = ComboEstEnvios;
    return new PaginaCombosEstEnvios(u"tsOtras"_s, u"Otr&as"_s,
                                     {{C::Sabado, "cbbSabado", "Sábado"},
                                      {C::Reembolso, "cbbReembolso", "Reembolso"},
                                      {C::PorteDeb, "cbbPorteDeb", "Porte debido"},
                                      {C::Acuse, "cbbAcuse", "Acuse"},
                                      {C::TecleDes, "cbbTecleDes", "Tecleado en destino"},
                                      {C::GestOri, "cbbGestOri", "Gestión origen"},
                                      {C::GestDes, "cbbGestDes", "Gestión destino"},
                                      {C::Retorno, "cbbRetorno", "Retorno"},
                                      {C::Anticipo, "cbbAnticipo", "Anticipo"},
                                      {C::Valor, "cbbValor", "Valor"},
                                      {C::CobCte, "cbbCobCte", "Cob. Cte."}},
                                     false, padre);
}

PaginaCombosEstEnvios* PaginaCombosEstEnvios::OtrasTablas(QWidget* padre)
{
    using C = ComboEstEnvios;
    auto* p = new PaginaCombosEstEnvios(u"tsOtrasTablas"_s, u"Otras &tablas"_s,
                                        {{C::Cargos, "cbbCargos", "Con cargos"},
                                         {C::POD, "cbbPOD", "Con POD"},
                                         {C::Seguimto, "cbbSeguimto", "Con seguimiento"},
                                         {C::Grave, "cbbGrave", "Grave"},
                                         {C::Trazabilidad, "cbbTrazabilidad", "Con trazabilidad"},
                                         {C::TrazabilidadRep, "cbbTrazabilidadRep", "Con trazabilidad de repartidor"},
                                         {C::Liq, "cbbLiq", "Liquidados"},
                                         {C::Rec, "cbbRec", "Viene de recogida"}},
                                        true, padre);
    QComboBox* seguimiento = p->Combo(C::Seguimto);
    QComboBox* grave = p->Combo(C::Grave);
    // Index 2 is "No". Unlike clicked, currentIndexChanged also fires when code changes the index.
    // Grave keeps its own choice while disabled, so it comes back when "Con seguimiento" changes
    // again.
    connect(seguimiento, &QComboBox::currentIndexChanged, grave, [seguimiento, grave] { grave->setEnabled(seguimiento->currentIndex() != 2); });
    return p;
}

PaginaCombosEstEnvios::PaginaCombosEstEnvios(const QString& nombre, const QString& caption, const QList<Combo_>& combos, bool tipos,
                                             QWidget* padre)
    : PaginaFormulario(nombre, caption, padre)
{
    auto* fila = new QHBoxLayout(this);
    // Two columns of combos, so that the tab keeps the filter panel's height.
    QFormLayout* columnas[2] = {new QFormLayout, new QFormLayout};
    // Rounds up, so that an odd count puts the extra combo on the left: 11 combos give 6 and 5, 8
    // give 4 and 4.
    const qsizetype mitad = (combos.size() + 1) / 2;
    for (qsizetype i = 0; i < combos.size(); ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromUtf8(combos[i].nombre));
        // Lee maps these positions to All, Yes and No, and the rule for Grave tests for 2, so the
        // order cannot change on its own.
        combo->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
        combo->setCurrentIndex(0);
        auto* etiqueta = new QLabel(QString::fromUtf8(combos[i].etiqueta), this);
        etiqueta->setBuddy(combo);
        columnas[i < mitad ? 0 : 1]->addRow(etiqueta, combo);
        m_combos.append({combos[i].combo, combo});
    }
    for (QFormLayout* c : columnas)
        fila->addLayout(c);
    if (tipos)
        m_tipos = CreaTipoEnvioDiasEntrega(*this, *fila);
    fila->addStretch(1);
}

// Gives null when this tab does not hold the combo: Grave is found on the tab made by OtrasTablas
// and not on the one made by Otras.
QComboBox* PaginaCombosEstEnvios::Combo(ComboEstEnvios combo) const
{
    for (const auto& [c, cbb] : m_combos)
        if (c == combo)
            return cbb;
    return nullptr;
}

// An index of -1, no selection, also counts as All. With "Con seguimiento" at "No", a Grave left
// at "Sí" is disabled and therefore written as All.
void PaginaCombosEstEnvios::Lee(FiltroInfEstEnvios& filtro) const
{
    for (const auto& [c, cbb] : m_combos) {
        const int i = cbb->currentIndex();
        // "Grave" disabled counts as "Todos".
        filtro.combo(c) = !cbb->isEnabled() || i <= 0 ? ThreeWay::All : i == 1 ? ThreeWay::Yes : ThreeWay::No;
    }
    // A tab built without the kinds of shipment has no chbLocal and leaves that part of the filter
    // to the other tab.
    if (m_tipos.chbLocal)
        m_tipos.Lee(filtro);
}

PaginaResultadosEstEnvios::PaginaResultadosEstEnvios(QWidget* padre) : PaginaFormulario(u"tsResultados"_s, u"Resultados"_s, padre)
{
    auto* columna = new QVBoxLayout(this);
    rgAgr = new widgets::RadioGroup(u" Agrupar por: "_s, this);
    rgAgr->setObjectName(u"rgAgr"_s);
    // Agrupacion translates the item's position, so this order and its switch must change
    // together.
    for (const QString& item : {u"Agencias cargo"_s, u"Agencias origen"_s, u"Agencias destino"_s})
        rgAgr->addItem(item);
    rgAgr->setItemIndex(0);
    columna->addWidget(rgAgr);
    chbVerMedias = Casilla(this, *columna, u"chbVerMedias"_s, u"Ver medias"_s, false);
    columna->addStretch(1);
}

// Position 0 and no selection (-1) both fall to the default, AgenciasCargo.
AgrupacionEstEnvios PaginaResultadosEstEnvios::Agrupacion() const
{
    switch (rgAgr->itemIndex()) {
    case 1: return AgrupacionEstEnvios::AgenciasOrigen;
    case 2: return AgrupacionEstEnvios::AgenciasDestino;
    default: return AgrupacionEstEnvios::AgenciasCargo;
    }
}

} // namespace informes
