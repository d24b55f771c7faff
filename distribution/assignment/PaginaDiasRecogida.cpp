/*
 * Builds one row of seven day boxes from a fixed table and copies their states into the filter by
 * position. The constructor fills m_dias in table order, and from then on the position alone says
 * which day a box stands for. Escribe, CargaAyudas and OpcionesPerfil all go through that array,
 * so they need no names or captions.
 */
#include "distribution/assignment/PaginaDiasRecogida.h"

#include "distribution/assignment/FiltroInfAsigRepRecFijas.h"
#include "framework/forms/TfFormBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

namespace {

// Object name and caption of each box. Row i becomes m_dias[i] and later filtro.dias[i]: Martes is
// row 1, so it is written to dias[1]. Reordering the rows would change the day each filter
// position means, and their number must stay equal to the size of m_dias.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 7> kDiasRecogida{{
    {u"chbLunes", u"Lunes"},
    {u"chbMartes", u"Martes"},
    {u"chbMiercoles", u"Miércoles"},
    {u"chbJueves", u"Jueves"},
    {u"chbViernes", u"Viernes"},
    {u"chbSabado", u"Sábado"},
    {u"chbDomingo", u"Domingo"},
}};

} // namespace

PaginaDiasRecogida::PaginaDiasRecogida(ContextoPagina<ModeloInfAsigRepRecFijas> contexto, QWidget* padre)
    : PaginaInfAsigRepRecFijas(u"tsDiasRecogida"_s, u"&Días de recogida"_s, contexto, padre)
{
    auto* fila = new QHBoxLayout(this);
    auto* grupo = new QGroupBox(u" Días en los que se realiza recogida: "_s, this);
    grupo->setObjectName(u"gbDiasRecogida"_s);
    auto* dias = new QHBoxLayout(grupo);
    for (std::size_t i = 0; i < kDiasRecogida.size(); ++i) {
        // fromUtf16 gets no length and reads up to the terminating zero, which these literals
        // carry.
        auto* c = new QCheckBox(QString::fromUtf16(kDiasRecogida[i].second), grupo);
        c->setObjectName(QString::fromUtf16(kDiasRecogida[i].first));
        c->setChecked(true);
        dias->addWidget(c);
        m_dias[i] = c;
    }
    fila->addWidget(grupo);
    fila->addStretch(1);
}

void PaginaDiasRecogida::Escribe(FiltroInfAsigRepRecFijas& filtro) const
{
    for (std::size_t i = 0; i < m_dias.size(); ++i)
        filtro.dias[i] = m_dias[i]->isChecked();
}

void PaginaDiasRecogida::CargaAyudas()
{
    for (QCheckBox* c : m_dias)
        m_contexto.ventana.setAyudaTeclado(c, AyudaMarca());
}

QList<QAbstractButton*> PaginaDiasRecogida::OpcionesPerfil() const
{
    return {m_dias.begin(), m_dias.end()};
}

} // namespace distribucion
