#include "invoicing/notes/form/PaginasDatosAlbaran.h"

#include "framework/forms/CampoCodigo.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

PaginaDatosNota::PaginaDatosNota(const QString& nombre, const QString& caption, const QString& panel,
                                 ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioRegistro(nombre, caption, contexto, padre), m_albaran(contexto.modelo), m_c(std::move(propio))
{
    ConBarra(QString(), {});
    m_panel = new QWidget(this);
    m_panel->setObjectName(panel);
    new QGridLayout(m_panel);
    layout()->addWidget(m_panel);
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
}

CampoCodigo* PaginaDatosNota::campoCodigo(const QString& sufijo, const QString& caption, const QString& campo)
{
    auto* c = new CampoCodigo(*this, *m_panel, sufijo, caption);
    auto* g = static_cast<QGridLayout*>(m_panel->layout());
    const int fila = g->rowCount();
    g->addWidget(c->etiqueta(), fila, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(c->codigo());
    h->addWidget(c->descripcion(), 1);
    g->addLayout(h, fila, 1);
    for (const widgets::ButtonEdit::Button& b : c->codigo()->buttons())
        b.action->setEnabled(false);
    m_enlaces.append({c, campo});
    return c;
}

void PaginaDatosNota::Crea(ComandosFormulario&)
{
    for (const auto& [c, campo] : m_enlaces)
        m_c.fuente.bind(c->codigo(), campo);
}

void PaginaDatosNota::HabilitaBotones()
{
    m_panel->setEnabled(m_albaran.Editando());
    m_panel->setVisible(!AlbaranMostrado::EsLocal(m_c.subalbaran()));
}

PaginaDatosAlbaran::PaginaDatosAlbaran(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaDatosNota(nombreSistema(Nombre), u"Datos del albarán"_s, nombreSistema(NombrePanel), contexto, std::move(propio), padre)
{
    Pais = campoCodigo(u"CodPais"_s, u"País"_s, u"V_COD_PAIS"_s);
}

PaginaDatosAdicionales::PaginaDatosAdicionales(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaDatosNota(nombreSistema(Nombre), u"Datos adicionales"_s, nombreSistema(NombrePanel), contexto, std::move(propio), padre)
{
    SalidaRuta = campoCodigo(u"CodSalRuta"_s, u"Salida de ruta"_s, u"V_COD_SAL_RUTA"_s);
}

} // namespace facturacion
