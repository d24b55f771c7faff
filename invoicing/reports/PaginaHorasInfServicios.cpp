/*
 * Lays out two time windows, morning and afternoon, as rows of a grid and copies their four bounds
 * into the report's filter. The editors are created in the constructor with the group box as
 * parent, so they live as long as the page. Lee copies the times as they stand.
 */
#include "invoicing/reports/PaginaHorasInfServicios.h"

#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

namespace {

widgets::TimeEdit* horaInfServicios(const QString& nombre, const QTime& hora, QWidget* padre)
{
    auto* editor = new widgets::TimeEdit(padre);
    editor->setObjectName(nombre);
    editor->setTime(hora);
    return editor;
}

} // namespace

PaginaHorasInfServicios::PaginaHorasInfServicios(ContextoPagina<ModeloInfServicios> contexto, QWidget* padre)
    : PaginaFormulario(u"tsHoras"_s, u" Filtrar por horas "_s, padre), m_contexto(contexto)
{
    auto* columna = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(u" Filtrar por horas "_s, this);
    grupo->setObjectName(u"gbHoras"_s);
    auto* rejilla = new QGridLayout(grupo);
    // Both rows start at 00:00 to 23:59, so neither window is limited to its half of the day until
    // the user narrows it.
    teManIni = horaInfServicios(u"teManIni"_s, QTime(0, 0), grupo);
    teManFin = horaInfServicios(u"teManFin"_s, QTime(23, 59), grupo);
    teTarIni = horaInfServicios(u"teTarIni"_s, QTime(0, 0), grupo);
    teTarFin = horaInfServicios(u"teTarFin"_s, QTime(23, 59), grupo);
    // The rows hold copies of the pointers, so the four editors must be created before this table.
    const struct {
        const char16_t* texto;
        widgets::TimeEdit* de;
        widgets::TimeEdit* a;
    } filas[] = {{u"Mañana", teManIni, teManFin}, {u"Tarde", teTarIni, teTarFin}};
    int fila = 0;
    for (const auto& f : filas) {
        // Columns run label, "de", start, "a", end: the afternoon's start lands in row 1, column
        // 2.
        rejilla->addWidget(new QLabel(QString::fromUtf16(f.texto), grupo), fila, 0);
        rejilla->addWidget(new QLabel(u"de"_s, grupo), fila, 1);
        rejilla->addWidget(f.de, fila, 2);
        rejilla->addWidget(new QLabel(u"a"_s, grupo), fila, 3);
        rejilla->addWidget(f.a, fila, 4);
        ++fila;
    }
    columna->addWidget(grupo);
    columna->addStretch(1);
}

void PaginaHorasInfServicios::Lee(FiltroInfServicios& filtro) const
{
    filtro.mananaDesde = teManIni->time();
    filtro.mananaHasta = teManFin->time();
    filtro.tardeDesde = teTarIni->time();
    filtro.tardeHasta = teTarFin->time();
}

} // namespace facturacion
