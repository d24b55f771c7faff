#include "distribution/PaginaDetalleRutaDis.h"

#include "distribution/RutaDistribucionMostrada.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

PaginaDetalleRutaDis::PaginaDetalleRutaDis(const QString& nombre, const QString& caption, MemTable& tabla, RutaDistribucionMostrada& modelo,
                                           ContextoPaginaRutaDis contexto, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_tabla(tabla), m_modelo(modelo), m_contexto(std::move(contexto))
{
    ConBarra(QString(), {});
}

PaginaDetalleRutaDis::~PaginaDetalleRutaDis()
{
    Restaura();
}

void PaginaDetalleRutaDis::Crea(ComandosFormulario&)
{
    m_rejilla = NuevaRejilla(this, u"grd"_s + objectName().mid(2), m_tabla, Columnas());
    layout()->addWidget(m_rejilla);
    m_vista = m_rejilla->activeTableView();
    m_vista->setColumnAutoWidth(true);
    m_vista->setNavigatorVisible(true);
    m_vista->setFilterRowVisible(false);
    const QString busqueda = CampoBusqueda();
    for (const QString& campo : CamposClave()) {
        widgets::GridColumn* columna = m_vista->columnByField(campo);
        if (!columna)
            continue;
        // An existing range, type or courier may be deleted, not changed.
        columna->setEditPropertiesHandler([this, campo, busqueda](int) -> std::optional<widgets::GridColumn::EditProperties> {
            widgets::GridColumn::EditProperties p;
            p.readOnly = m_tabla.state() != MemTable::State::Insert;
            if (campo == busqueda && !p.readOnly) {
                p.buttonText = u"..."_s;
                p.buttonClick = [this] { Busca(); };
            }
            return p;
        });
    }
    for (QWidget* hijo : m_vista->findChildren<QWidget*>())
        hijo->installEventFilter(this);
}

void PaginaDetalleRutaDis::Engancha()
{
    if (m_propios)
        return;
    m_propios = m_tabla.handlers();
    const MemTable::TableHandler antesGrabar = m_propios->beforePost;
    const MemTable::TableHandler antesBorrar = m_propios->beforeDelete;
    m_tabla.setBeforePost([this, antesGrabar](MemTable& t) {
        AntesGrabar(t);
        if (antesGrabar)
            antesGrabar(t);
        FilaGrabada(t);
    });
    m_tabla.setBeforeDelete([this, antesBorrar](MemTable& t) {
        if (antesBorrar)
            antesBorrar(t);
        FilaBorrada(t);
    });
}

void PaginaDetalleRutaDis::Restaura()
{
    if (!m_propios)
        return;
    m_tabla.setBeforePost(m_propios->beforePost);
    m_tabla.setBeforeDelete(m_propios->beforeDelete);
    m_propios.reset();
}

void PaginaDetalleRutaDis::GrabaPendiente()
{
    if (m_tabla.state() == MemTable::State::Edit || m_tabla.state() == MemTable::State::Insert)
        m_tabla.post();
}

QString PaginaDetalleRutaDis::Texto(const MemTable& tabla, const QString& campo)
{
    const core::Variant v = tabla.value(campo);
    return v.isEmpty() ? QString() : v.toString();
}

bool PaginaDetalleRutaDis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3 && !CampoBusqueda().isEmpty()
        && m_tabla.state() == MemTable::State::Insert) {
        Busca();
        return true;
    }
    return PaginaFormulario::eventFilter(watched, event);
}
