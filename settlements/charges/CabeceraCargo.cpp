/*
 * Builds the header of the charge window and keeps its branch edits in step with the charge row
 * held by CargoMostrado. Data goes from the row to the bound edits in MuestraAgencias, from them
 * to the search edits in ConfiguraCabecera, and back to the row in EscribeAgencias. Because
 * ConfiguraCabecera copies from the bound edits, it has to run after MuestraAgencias for both
 * pairs to show the same row. Visibility of the search edits also decides which codes
 * AgenciasBusqueda hands out.
 */
#include "settlements/charges/CabeceraCargo.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/charges/CargoMostrado.h"
#include "settlements/charges/ReglasCargo.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

void muestraCampoCargo(CampoCodigo& campo, bool visible)
{
    for (QWidget* w : campo.controles())
        w->setVisible(visible);
}

} // namespace

CabeceraCargo::CabeceraCargo(TfFormBase& form, CargoMostrado& cargo, QWidget& padre) : QObject(&form), m_form(form), m_cargo(cargo)
{
    m_panel = new QWidget(&padre);
    m_panel->setObjectName(u"pnCabecera"_s);
    auto* filas = new QFormLayout(m_panel);
    m_carga = campo(*filas, u"Agencia que carga"_s, AgeCarga, AgeCargaBusq, u"edNomAgeCarga"_s, m_cargaBusq, true);
    m_soporta = campo(*filas, u"Agencia que soporta"_s, AgeSop, AgeSopBusq, u"edNomAgeSop"_s, m_soportaBusq, false);
    m_codigo = new widgets::TextEdit(m_panel);
    m_codigo->setObjectName(QString::fromUtf16(Codigo));
    m_codigo->setMaxLength(10);
    filas->addRow(u"Código"_s, m_codigo);
    // All four edits rewrite their code through CodigoConCeros with 6 on leaving, so a typed code
    // has the same form whichever edit it came from.
    for (CampoCodigo* c : {m_carga, m_soporta, m_cargaBusq, m_soportaBusq})
        c->setAlSalir([c] { c->codigo()->setText(cargos::CodigoConCeros(c->codigo()->text(), 6)); });
    // The search edits get no such callback: a branch chosen there is a search value and must not
    // reach the row.
    for (CampoCodigo* c : {m_carga, m_soporta})
        c->setTrasElegir([this](bool) { EscribeAgencias(); });
}

CampoCodigo* CabeceraCargo::campo(QFormLayout& filas, const QString& caption, const char16_t* nombre, const char16_t* nombreBusq,
                                  const QString& descripcion, CampoCodigo*& busqueda, bool filtrado)
{
    // The table is reached through a lambda, so fcdmConsultas is read when the field asks for it
    // and not while the header is being built. The filter below is a lambda for the same reason:
    // the relation letter can change after construction.
    const auto agencias = []() -> MemTable& { return fcdmConsultas->tbConsAgencias; };
    auto* enRegistro = new CampoCodigo(m_form, *m_panel, QString::fromUtf16(nombre), descripcion, u"Buscar agencia"_s, agencias,
                                       u"TfManConsAgencias"_s, [this, filtrado] { return filtrado ? filtroCarga() : QString(); });
    // The search edit: any branch, its code looked up whatever the text on entry.
    busqueda = new CampoCodigo(m_form, *m_panel, QString::fromUtf16(nombreBusq), descripcion + u"Busq"_s, u"Buscar agencia"_s, agencias,
                               u"TfManConsAgencias"_s, [] { return QString(); });
    auto* fila = new QHBoxLayout;
    for (CampoCodigo* c : {enRegistro, busqueda}) {
        c->setCampoDescripcion(u"V_NOM"_s);
        fila->addLayout(c->fila());
    }
    filas.addRow(caption, fila);
    return enRegistro;
}

// Limits the charging branch to the central one when the window was opened for a shipment or
// pickup and either the profile allows it or the relation letter is R, P or I. An empty result
// means no filter. With central branch 000001 the result is V_COD = '000001'; a quote inside the
// code is doubled so that it cannot end the literal early.
QString CabeceraCargo::filtroCarga() const
{
    const QString letra = m_cargo.TipoRelacion();
    const bool central =
        m_cargo.ParaRegistro() && (m_cargo.PermiteAgenciasEnvRec() || letra == u"R"_s || letra == u"P"_s || letra == u"I"_s);
    return central ? u"V_COD = '"_s + QString(m_cargo.CodAgeCentral()).replace(u'\'', u"''"_s) + u'\'' : QString();
}

widgets::ButtonEdit* CabeceraCargo::CargaVisible() const
{
    // isVisibleTo tells whether the edit would show once the panel does, so the answer also holds
    // before the window is on screen, when isVisible would be false.
    return m_cargaBusq->codigo()->isVisibleTo(m_panel) ? m_cargaBusq->codigo() : m_carga->codigo();
}

void CabeceraCargo::ConfiguraCabecera()
{
    MemTable& c = m_cargo.TablaRegistro();
    const bool editando = c.isActive() && c.state() != MemTable::State::Browse;
    const bool vacia = !m_cargo.ConFila();
    // This has to come before the copy below, so that the search edits are emptied too.
    if (!editando && vacia) {
        for (CampoCodigo* campo : {m_carga, m_soporta}) {
            campo->codigo()->clear();
            campo->descripcion()->clear();
        }
    }
    const std::pair<CampoCodigo*, CampoCodigo*> pares[]{{m_carga, m_cargaBusq}, {m_soporta, m_soportaBusq}};
    // A row being inserted counts as a row, so a new charge shows the bound edits even in
    // consulting mode.
    const bool busqueda = m_cargo.Modo() == TModoAperturaCargos::moacConsulta && (vacia || !editando);
    const bool habilitado = m_cargo.Modo() != TModoAperturaCargos::moacEdicion;
    for (const auto& [enRegistro, enBusqueda] : pares) {
        // The copy runs whichever pair is shown, so both hold the same branch when they change
        // places; anything typed in a search edit is overwritten here.
        enBusqueda->codigo()->setText(enRegistro->codigo()->text());
        enBusqueda->descripcion()->setText(enRegistro->descripcion()->text());
        muestraCampoCargo(*enBusqueda, busqueda);
        muestraCampoCargo(*enRegistro, !busqueda);
        enRegistro->setHabilitado(habilitado);
        enBusqueda->setHabilitado(habilitado);
    }
}

void CabeceraCargo::MuestraAgencias()
{
    const MemTable& c = m_cargo.TablaRegistro();
    const bool fila = m_cargo.ConFila();
    m_carga->codigo()->setText(fila ? c.value(u"V_COD_AGE_CARGA"_s).toString() : QString());
    m_soporta->codigo()->setText(fila ? c.value(u"V_COD_AGE_SOP"_s).toString() : QString());
    // Describe comes after the codes are set, as the name belongs to the code now in the edit.
    m_carga->Describe(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    m_soporta->Describe(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
}

void CabeceraCargo::EscribeAgencias()
{
    MemTable& c = m_cargo.TablaRegistro();
    // A branch can be chosen with no edit under way; the row is then left alone, since it takes
    // values only while being edited or inserted.
    if (m_cargo.ConFila() && c.state() != MemTable::State::Browse) {
        c.setValue(u"V_COD_AGE_CARGA"_s, m_carga->codigo()->text().trimmed());
        c.setValue(u"V_COD_AGE_SOP"_s, m_soporta->codigo()->text().trimmed());
    }
}

std::pair<QString, QString> CabeceraCargo::AgenciasBusqueda() const
{
    // Both search edits must show for their texts to be used, so the two codes come from the same
    // pair.
    const bool busqueda = m_cargaBusq->codigo()->isVisibleTo(m_panel) && m_soportaBusq->codigo()->isVisibleTo(m_panel);
    const CampoCodigo& carga = busqueda ? *m_cargaBusq : *m_carga;
    const CampoCodigo& soporta = busqueda ? *m_soportaBusq : *m_soporta;
    return {carga.codigo()->text().trimmed(), soporta.codigo()->text().trimmed()};
}

void CabeceraCargo::Limpia()
{
    m_codigo->clear();
    for (CampoCodigo* c : {m_carga, m_soporta, m_cargaBusq, m_soportaBusq})
        c->descripcion()->clear();
    // The bound edits keep their codes; just their names were cleared above.
    m_cargaBusq->codigo()->clear();
    m_soportaBusq->codigo()->clear();
}
