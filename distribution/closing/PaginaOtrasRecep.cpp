/*
 * Lays out the six yes, no or all choices of the "Otras" tab under one check box, and copies them
 * into the filter. While the box is ticked the choices are disabled, and ConsultaInfRecepEnvRep
 * ignores them.
 */
#include "distribution/closing/PaginaOtrasRecep.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaOtrasRecep::PaginaOtrasRecep(ContextoPagina<ModeloInfRecepEnvRep> contexto, QWidget* padre)
    : PaginaFormulario(u"tsOtras"_s, u"Otras"_s, padre), m_contexto(contexto)
{
    auto* rejilla = new QGridLayout(this);
    chbAlgunaVerdadera = new QCheckBox(u"Con alguna de las siguientes opciones verdadera"_s, this);
    chbAlgunaVerdadera->setObjectName(u"chbAlgunaVerdadera"_s);
    chbAlgunaVerdadera->setChecked(true);
    rejilla->addWidget(chbAlgunaVerdadera, 0, 0, 1, 4);
    // Each entry holds the address of a member, so the loop can store the combo it creates there.
    // The members must be filled before HabilitaBotones uses them.
    const struct {
        QComboBox** combo;
        const char16_t* nombre;
        const char16_t* caption;
    } combos[] = {
        {&cbbReembolso, u"cbbReembolso", u"Reembolso"}, {&cbbAnticipo, u"cbbAnticipo", u"Anticipo"},
        {&cbbPorteDeb, u"cbbPorteDeb", u"Porte debido"}, {&cbbCobCli, u"cbbCobCli", u"Cobro Cta. Cliente"},
        {&cbbRetorno, u"cbbRetorno", u"Retorno"},       {&cbbAcuse, u"cbbAcuse", u"Acuse"},
    };
    int i = 0;
    for (const auto& c : combos) {
        auto* etiqueta = new QLabel(QString::fromUtf16(c.caption), this);
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromUtf16(c.nombre));
        combo->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
        *c.combo = combo;
        m_etiquetas << etiqueta;
        // Two pairs go in each row below the check box: for i = 3 the label lands in row 2, column
        // 2, and its combo in column 3.
        rejilla->addWidget(etiqueta, 1 + i / 2, (i % 2) * 2);
        rejilla->addWidget(combo, 1 + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    rejilla->setRowStretch(4, 1);
    connect(chbAlgunaVerdadera, &QCheckBox::toggled, this, [this] { HabilitaBotones(); });
    // The box was ticked before the signal was connected, so the first state has to be set by
    // hand.
    HabilitaBotones();
}

void PaginaOtrasRecep::HabilitaBotones()
{
    const bool habilitados = !chbAlgunaVerdadera->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(cbbReembolso), static_cast<QWidget*>(cbbAnticipo), static_cast<QWidget*>(cbbPorteDeb),
                       static_cast<QWidget*>(cbbCobCli), static_cast<QWidget*>(cbbRetorno), static_cast<QWidget*>(cbbAcuse)})
        w->setEnabled(habilitados);
    for (QLabel* l : m_etiquetas)
        l->setEnabled(habilitados);
}

void PaginaOtrasRecep::Lee(FiltroInfRecepEnvRep& filtro) const
{
    // The combos are read even while disabled; their values are kept in the filter and count once
    // the box is unticked.
    filtro.algunaVerdadera = chbAlgunaVerdadera->isChecked();
    filtro.reembolso = threeWayOf(cbbReembolso->currentText());
    filtro.anticipo = threeWayOf(cbbAnticipo->currentText());
    filtro.porteDebido = threeWayOf(cbbPorteDeb->currentText());
    filtro.cobroCliente = threeWayOf(cbbCobCli->currentText());
    filtro.retorno = threeWayOf(cbbRetorno->currentText());
    filtro.acuse = threeWayOf(cbbAcuse->currentText());
}

} // namespace distribucion
