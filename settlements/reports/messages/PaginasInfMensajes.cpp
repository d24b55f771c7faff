/*
 * Provides the filter pages of the messages report for branches, message types and the remaining
 * options. Each page fills its own controls and, through Lee, writes its choices into the
 * FiltroInfMensajes it is given, touching only its own fields. The combo boxes are translated by
 * position or by code, so the order of their items and the functions reading them have to change
 * together.
 */
#include "settlements/reports/messages/PaginasInfMensajes.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/PaginaAgenciasEst.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/ImageComboBox.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

QComboBox* listaFijaMensajes(QWidget* padre, const QString& nombre, const QStringList& items)
{
    auto* lista = new QComboBox(padre);
    lista->setObjectName(nombre);
    lista->addItems(items);
    lista->setCurrentIndex(0);
    return lista;
}

// "Sí" and "No" after "Todos".
ThreeWay opcionMensajes(const QComboBox& lista)
{
    switch (lista.currentIndex()) {
    case 1: return ThreeWay::Yes;
    case 2: return ThreeWay::No;
    default: return ThreeWay::All;
    }
}

// The code chosen; empty at "Todos" (-1).
QString valorCombo(const widgets::ImageComboBox& combo)
{
    const core::Variant valor = combo.value();
    return valor.isNull() || valor.toString() == u"-1" ? QString() : valor.toString();
}

} // namespace

PaginaAgenciasInfMensajes::PaginaAgenciasInfMensajes(QWidget* padre)
    : PaginaListaConTodos({u"tsAgencias"_s, u"&Agencias"_s, u"chlbAgencia"_s, u"chbAgencia"_s, u"Todas"_s}, {}, padre)
{
}

// Takes the user's type and regional centre as arguments instead of reading the session, which
// only Carga does.
QString PaginaAgenciasInfMensajes::FiltroAgencias(const QString& tipoUsuario, const QString& codCentroRegional)
{
    return FiltroAgenciasActivasUsuario(tipoUsuario, codCentroRegional);
}

void PaginaAgenciasInfMensajes::Carga()
{
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s,
                               FiltroAgencias(SesionActiva.TipoUsuario, SesionActiva.CodCentroRegional));
}

void PaginaAgenciasInfMensajes::Lee(FiltroInfMensajes& filtro) const
{
    filtro.agencias = Seleccion();
}

PaginaTiposInfMensajes::PaginaTiposInfMensajes(QWidget* padre)
    : PaginaListaConTodos({u"tsTipo"_s, u"&Tipo"_s, u"chlbTipo"_s, u"chbTipo"_s, u"Todos"_s}, {}, padre)
{
}

QString PaginaTiposInfMensajes::TextoTipo(const TCodDes& tipo)
{
    // Codes are padded to two characters so the dashes line up: "A" gives "A", a blank and then "
    // - ", "AB" gives "AB - ". Longer codes are not cut.
    return tipo.Codigo.leftJustified(2, u' ') + u" - "_s + tipo.Descripcion;
}

void PaginaTiposInfMensajes::Carga()
{
    widgets::CheckList* lista = chlbLista();
    // Emptied first so that loading again does not duplicate the types. New items take the state
    // of the "all" box, which keeps box and list in agreement.
    lista->clearItems();
    for (const TCodDes& tipo : ListaTiposMensaje())
        lista->addItem(tipo.Codigo, TextoTipo(tipo), chbTodas()->isChecked());
}

void PaginaTiposInfMensajes::Lee(FiltroInfMensajes& filtro) const
{
    filtro.tipos = Seleccion();
}

PaginaOtrosInfMensajes::PaginaOtrosInfMensajes(QWidget* padre) : PaginaFormulario(u"tsOtros"_s, u"&Otros"_s, padre)
{
    auto* rejilla = new QGridLayout(this);
    icbVia = new widgets::ImageComboBox(this);
    icbVia->setObjectName(u"icbVia"_s);
    icbRecep = new widgets::ImageComboBox(this);
    icbRecep->setObjectName(u"icbRecep"_s);
    const QStringList tresEstados{u"Todos"_s, u"Sí"_s, u"No"_s};
    cbEnviados = listaFijaMensajes(this, u"cbEnviados"_s, tresEstados);
    cbValidado = listaFijaMensajes(this, u"cbValidado"_s, tresEstados);
    cbConError = listaFijaMensajes(this, u"cbConError"_s, tresEstados);
    cbRelacionado = listaFijaMensajes(this, u"cbRelacionado"_s, {u"Todos"_s, u"Envío"_s, u"Recogida"_s});
    const std::pair<QString, QWidget*> controles[] = {
        {u"Vía"_s, icbVia},           {u"Receptor"_s, icbRecep},      {u"Enviados"_s, cbEnviados},
        {u"Validado"_s, cbValidado}, {u"Con error"_s, cbConError}, {u"Relacionado con"_s, cbRelacionado},
    };
    int i = 0;
    for (const auto& [texto, control] : controles) {
        auto* etiqueta = new QLabel(texto, this);
        // The label takes the control's name without its prefix: "icbVia" drops three characters
        // and becomes "lbVia", "cbEnviados" drops two and becomes "lbEnviados".
        etiqueta->setObjectName(u"lb"_s + control->objectName().mid(control->objectName().startsWith(u"icb") ? 3 : 2));
        etiqueta->setBuddy(control);
        // Three controls per row, each under its label. Control 4, "Con error", has its label at
        // row (4 / 3) * 2 = 2, column 4 % 3 = 1, and its box at row 3. Six controls fill rows 0 to
        // 3, so the stretch goes to row 4.
        rejilla->addWidget(etiqueta, (i / 3) * 2, i % 3);
        rejilla->addWidget(control, (i / 3) * 2 + 1, i % 3);
        ++i;
    }
    rejilla->setRowStretch(4, 1);
}

void PaginaOtrosInfMensajes::LlenaCombos()
{
    // The letters are the values compared with V_VIA and V_RECEP in the query, so they must match
    // what those columns store; the captions can change freely.
    icbVia->setItems({{-1, u"Todos"_s}, {u"S"_s, u"SMS"_s}, {u"E"_s, u"Email"_s}});
    icbRecep->setItems({{-1, u"Todos"_s}, {u"R"_s, u"Remitente"_s}, {u"D"_s, u"Destinatario"_s}});
    icbVia->setCurrentIndex(0);
    icbRecep->setCurrentIndex(0);
}

void PaginaOtrosInfMensajes::Lee(FiltroInfMensajes& filtro) const
{
    filtro.via = valorCombo(*icbVia);
    filtro.recep = valorCombo(*icbRecep);
    filtro.enviados = opcionMensajes(*cbEnviados);
    filtro.validado = opcionMensajes(*cbValidado);
    filtro.conError = opcionMensajes(*cbConError);
    filtro.relacion = cbRelacionado->currentIndex() == 1   ? RelacionInfMensajes::Envio
                      : cbRelacionado->currentIndex() == 2 ? RelacionInfMensajes::Recogida
                                                           : RelacionInfMensajes::Todos;
}

QList<QComboBox*> PaginaOtrosInfMensajes::Listas() const
{
    return {icbVia, icbRecep, cbEnviados, cbValidado, cbConError, cbRelacionado};
}

} // namespace liquidaciones
