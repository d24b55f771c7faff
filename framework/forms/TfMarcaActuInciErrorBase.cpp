/*
 * Shows refused incidents in a grid whose captions, hidden columns, key help and least size come
 * from an EntidadErroresSolucion. The constructor builds the empty grid and its button from that
 * description; setFilas then fills the grid and widens the window to fit. The description is moved
 * into m_entidad first, so the constructor body reads the member and not the parameter.
 */
#include "framework/forms/TfMarcaActuInciErrorBase.h"

#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

TfMarcaActuInciErrorBase::TfMarcaActuInciErrorBase(EntidadErroresSolucion entidad, QWidget* parent)
    : TfFormBase(parent), m_entidad(std::move(entidad))
{
    setWindowTitle(m_entidad.titulo);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    grdIncidencias = new QTableWidget(0, int(m_entidad.columnas.size()), contenido);
    grdIncidencias->setObjectName(u"grdIncidencias"_s);
    grdIncidencias->setHorizontalHeaderLabels(m_entidad.columnas);
    grdIncidencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move through the cells; Tab leaves the list for "Cerrar".
    grdIncidencias->setTabKeyNavigation(false);
    grdIncidencias->horizontalHeader()->setStretchLastSection(true);
    columna->addWidget(grdIncidencias);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    connect(bCerrar, &QPushButton::clicked, this, &QDialog::accept);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    // Within this loop columna is a column index and hides the layout of the same name.
    for (int columna : m_entidad.ocultas)
        grdIncidencias->setColumnHidden(columna, true);
    setContenido(contenido);
    if (!m_entidad.minimo.isEmpty())
        setMinimumSize(m_entidad.minimo);
    resize(m_entidad.minimo.isEmpty() ? QSize(620, 320) : m_entidad.minimo);
}

void TfMarcaActuInciErrorBase::setFilas(const QList<QStringList>& filas)
{
    // Going through zero rows deletes the old items, so a row with fewer texts than columns shows
    // blanks there and not earlier content.
    grdIncidencias->setRowCount(0);
    grdIncidencias->setRowCount(int(filas.size()));
    // Texts beyond the last column are dropped: with 3 columns, a row of 5 texts fills cells 0 to
    // 2.
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < filas[f].size() && c < grdIncidencias->columnCount(); ++c)
            grdIncidencias->setItem(f, c, new QTableWidgetItem(filas[f][c]));
    // Every caption and message read whole: the columns fit their content and the window widens
    // to them, as far as the screen allows.
    grdIncidencias->horizontalHeader()->setStretchLastSection(false);
    // Measured with the stretch off, as a stretched last column would report the leftover width
    // and not that of its content. Rows come second because wrapped text takes its height from the
    // column width.
    grdIncidencias->resizeColumnsToContents();
    grdIncidencias->resizeRowsToContents();
    int ancho = grdIncidencias->verticalHeader()->width() + 2 * grdIncidencias->frameWidth()
                + grdIncidencias->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grdIncidencias->columnCount(); ++c)
        if (!grdIncidencias->isColumnHidden(c))
            ancho += grdIncidencias->columnWidth(c);
    grdIncidencias->horizontalHeader()->setStretchLastSection(true);
    // The list's margins inside the window.
    ancho += 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 8;
    if (screen())
        ancho = std::min(ancho, screen()->availableGeometry().width());
    // The window grows but never shrinks here. For example, a header of 20, frames of 2, a scroll
    // bar of 15 and columns of 500 make 537; margins of 9 a side plus 8 bring it to 563, which
    // leaves a window 620 wide as it is.
    if (ancho > width())
        resize(ancho, height());
}

void TfMarcaActuInciErrorBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    if (!m_entidad.ayudaCerrar.isEmpty())
        setAyudaTeclado(bCerrar, m_entidad.ayudaCerrar);
    if (!m_entidad.ayudaRejilla.isEmpty())
        setAyudaTeclado(grdIncidencias, m_entidad.ayudaRejilla);
}
