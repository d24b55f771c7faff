/*
 * Builds tabs of captioned combos from tables and reads them back by name. The base class lays out
 * the combos and indexes each one, with its label, under its object name; the derived pages supply
 * the table, add their own rules or an extra combo, and copy the choices into the shared filter in
 * Lee. The names in the tables therefore have to match the literals used in the rules and in Lee.
 */
#include "distribution/reports/PaginaOpcionesDis.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

namespace {

// Eleccion passes these visible texts to threeWayOf, so the wording is part of the logic and not
// just a caption.
const QStringList kTresOpcionesDis = {u"Todos"_s, u"Sí"_s, u"No"_s};

// Each name becomes both the combo's object name and its lookup key. Renaming one means changing
// the literals in PaginaOtrasTablasDis too, because a lookup of an unknown name yields a null
// pointer.
const QList<PaginaOpcionesDis::Opcion> kOtrasTablasDis = {
    {u"cbbCargos", u"Con cargos"},
    {u"cbbIncidencias", u"Con incidencias"},
    {u"cbbResuelta", u"Resuelta"},
    {u"cbbSeguimiento", u"Con seguimiento"},
    {u"cbbGrave", u"Grave"},
    {u"cbbPOD", u"Con POD"},
    {u"cbbTrazabilidad", u"Con trazabilidad"},
    {u"cbbTrazabilidadRep", u"Con trazabilidad de repartidor"},
    {u"cbbDocumentacion", u"Con documentación"},
    {u"cbbImputacion", u"Con imputación"},
};

const QList<PaginaOpcionesDis::Opcion> kOtrasDis = {
    {u"cbbAcuse", u"Acuse"},
    {u"cbbSabado", u"Sábado"},
    {u"cbbTeclDes", u"Tecl. en destino"},
    {u"cbbGestOri", u"Gestión origen"},
    {u"cbbGestDes", u"Gestión destino"},
    {u"cbbRetorno", u"Retorno"},
    {u"cbbReembolso", u"Reembolso"},
    {u"cbbAnticipo", u"Anticipo"},
    {u"cbbCobCte", u"Cob. Cte."},
    {u"cbbPorteDeb", u"Porte debido"},
    {u"cbbValor", u"Valor"},
    {u"cbbComprobante", u"Comprobante"},
    {u"cbbPesoSorter", u"Peso sorter"},
    {u"cbbHoraConcertada", u"Hora concertada"},
    {u"cbbModifDest", u"Modif. por dest."},
};

} // namespace

PaginaOpcionesDis::PaginaOpcionesDis(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfEnviosDistribucion> contexto,
                                     const QList<Opcion>& opciones, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
    // The grid has to exist before the loop, since AnadeCombo adds to it.
    m_rejilla = new QGridLayout(this);
    for (const Opcion& o : opciones)
        AnadeCombo(QString::fromUtf16(o.nombre), QString::fromUtf16(o.caption), kTresOpcionesDis);
}

// Places the next label and combo pair, three pairs to a row, each pair taking two columns. With
// four combos already present, i is 4, so the label goes to row 1, column 2 and the combo to row
// 1, column 3.
QComboBox* PaginaOpcionesDis::AnadeCombo(const QString& nombre, const QString& caption, const QStringList& items)
{
    const int i = m_orden.size();
    auto* etiqueta = new QLabel(caption, this);
    auto* combo = new QComboBox(this);
    combo->setObjectName(nombre);
    combo->addItems(items);
    etiqueta->setBuddy(combo);
    m_rejilla->addWidget(etiqueta, i / 3, (i % 3) * 2);
    m_rejilla->addWidget(combo, i / 3, (i % 3) * 2 + 1);
    m_rejilla->setRowStretch(i / 3 + 1, 1);
    m_combos.insert(nombre, combo);
    m_etiquetas.insert(nombre, etiqueta);
    // The size of this list is the position of the next combo, so every combo must be appended
    // exactly once.
    m_orden.append(combo);
    return combo;
}

// The name must belong to a combo already added. A disabled combo still returns the choice it
// shows.
ThreeWay PaginaOpcionesDis::Eleccion(const QString& nombre) const
{
    return threeWayOf(m_combos.value(nombre)->currentText());
}

void PaginaOpcionesDis::asignaHabilitada(const QString& nombre, bool habilitada)
{
    m_combos.value(nombre)->setEnabled(habilitada);
    m_etiquetas.value(nombre)->setEnabled(habilitada);
}

PaginaOtrasTablasDis::PaginaOtrasTablasDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre)
    : PaginaOpcionesDis(u"tsOtrasTablas"_s, u"Otras ta&blas"_s, contexto, kOtrasTablasDis, padre)
{
    // Each change applies its own rule; the last change wins.
    const auto regla = [this](const QString& origen, const QString& destino) {
        connect(Combo(origen), &QComboBox::currentIndexChanged, this,
                [this, origen, destino] { asignaHabilitada(destino, Eleccion(origen) != ThreeWay::No); });
    };
    regla(u"cbbIncidencias"_s, u"cbbResuelta"_s);
    // Shares its target with the rule above, and neither looks at the other's combo. With "Con
    // incidencias" at "No", "Resuelta" is disabled; choosing "Sí" in "Con imputación" afterwards
    // enables it again.
    regla(u"cbbImputacion"_s, u"cbbResuelta"_s);
    regla(u"cbbSeguimiento"_s, u"cbbGrave"_s);
    // A change here reapplies the "Con seguimiento" rule to "Grave"; this combo's own value plays
    // no part.
    connect(Combo(u"cbbDocumentacion"_s), &QComboBox::currentIndexChanged, this,
            [this] { asignaHabilitada(u"cbbGrave"_s, Eleccion(u"cbbSeguimiento"_s) != ThreeWay::No); });
}

void PaginaOtrasTablasDis::Lee(FiltroInfEnviosDistribucion& f) const
{
    f.cargos = Eleccion(u"cbbCargos"_s);
    f.incidencias = Eleccion(u"cbbIncidencias"_s);
    f.resuelta = Eleccion(u"cbbResuelta"_s);
    // Disabling a combo doesn't clear its choice, so the enabled state travels with it and the two
    // can be told apart.
    f.resueltaHabilitada = Combo(u"cbbResuelta"_s)->isEnabled();
    f.seguimiento = Eleccion(u"cbbSeguimiento"_s);
    f.grave = Eleccion(u"cbbGrave"_s);
    f.graveHabilitada = Combo(u"cbbGrave"_s)->isEnabled();
    f.pod = Eleccion(u"cbbPOD"_s);
    f.trazabilidad = Eleccion(u"cbbTrazabilidad"_s);
    f.trazabilidadRep = Eleccion(u"cbbTrazabilidadRep"_s);
    f.documentacion = Eleccion(u"cbbDocumentacion"_s);
    f.imputacion = Eleccion(u"cbbImputacion"_s);
}

PaginaOtrasDis::PaginaOtrasDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre)
    : PaginaOpcionesDis(u"tsOtras"_s, u"Otr&as"_s, contexto, kOtrasDis, padre)
{
    // Added after the 15 combos of the table, so it is number 15 counting from zero and opens row
    // 5. Its items aren't the usual three, so Lee doesn't read it through Eleccion.
    AnadeCombo(u"cbbFranjaHoraria"_s, u"Franja horaria"_s, {u"Todos"_s, u"(Sin franja)"_s, u"Mañana"_s, u"Tarde"_s});
}

void PaginaOtrasDis::Lee(FiltroInfEnviosDistribucion& f) const
{
    f.acuse = Eleccion(u"cbbAcuse"_s);
    f.sabado = Eleccion(u"cbbSabado"_s);
    f.teclDestino = Eleccion(u"cbbTeclDes"_s);
    f.gestOrigen = Eleccion(u"cbbGestOri"_s);
    f.gestDestino = Eleccion(u"cbbGestDes"_s);
    f.retorno = Eleccion(u"cbbRetorno"_s);
    f.reembolso = Eleccion(u"cbbReembolso"_s);
    f.anticipo = Eleccion(u"cbbAnticipo"_s);
    f.cobCliente = Eleccion(u"cbbCobCte"_s);
    f.porteDebido = Eleccion(u"cbbPorteDeb"_s);
    f.valor = Eleccion(u"cbbValor"_s);
    f.comprobante = Eleccion(u"cbbComprobante"_s);
    f.pesoSorter = Eleccion(u"cbbPesoSorter"_s);
    f.horaConcertada = Eleccion(u"cbbHoraConcertada"_s);
    f.modifDest = Eleccion(u"cbbModifDest"_s);
    // Converts the position straight to the enum, so the items and the enum's values must keep the
    // same order; "Mañana", for instance, is 2.
    f.franja = static_cast<FranjaInfEnviosDis>(Combo(u"cbbFranjaHoraria"_s)->currentIndex());
}

} // namespace distribucion
