#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <utility>

class ComandosFormulario;
class QAction;
class QFontMetrics;
class QTabWidget;
class QToolBar;

namespace dataset {
class MemTable;
}

namespace widgets {
class Grid;
class PaintBox;
} // namespace widgets

// One tab sheet of a form with tab sheets (its objectName is the sheet's system name, "tsCargos"):
// it builds its own controls, registers their commands, loads its tables when shown and owns the
// rules of its buttons. It knows the shown record's model and a narrow context of its own, never
// the host. The host adds it to its page control and calls its steps:
//   construction   the controls, with no server call and no data module;
//   Crea           the create step: grids on the data modules' tables, bindings, commands;
//   Muestra        the page became current: its tables when closed, then its rules;
//   HabilitaBotones the rules of its buttons, also after its tables load, close or move.
class PaginaFormulario : public QWidget {
    Q_OBJECT

public:
    // A toolbar's buttons: name and caption; a name beginning with "-" is a separator.
    using Botones = QList<std::pair<QString, QString>>;

    PaginaFormulario(const QString& nombre, const QString& caption, QWidget* padre = nullptr);

    const QString& Caption() const { return m_caption; }

    virtual void Crea(ComandosFormulario& comandos);
    virtual void Muestra();
    virtual void HabilitaBotones();
    // The buttons its rules enable or disable: the form's test checks each exists.
    virtual QStringList BotonesReglas() const { return {}; }

    // A button of the page's toolbars by name; null when it has none of that name.
    QAction* Boton(const QString& nombre) const { return m_botones.value(nombre); }
    const QHash<QString, QAction*>& BotonesPagina() const { return m_botones; }

    // Adds the page to a page control under its caption.
    void AnadeA(QTabWidget& paginas);
    // The page control that holds the page; null before it is added.
    QTabWidget* Paginas() const;
    // Shows or hides the page's tab in its page control.
    void setVisibleEnPaginas(bool visible);
    bool VisibleEnPaginas() const;
    // Whether the page is its page control's current page.
    bool Actual() const;

    // The parts every page builds with, shared with the hosts.
    static QToolBar* NuevaBarra(QWidget* padre, const QString& nombre, const Botones& botones,
                                QHash<QString, QAction*>* registro = nullptr);
    // A grid over a table, with the columns "FIELD:Caption" joined by ";" (empty: every field); its
    // view is "tv" and its level "lv" followed by the name after "grd".
    static widgets::Grid* NuevaRejilla(QWidget* padre, const QString& nombre, dataset::MemTable& tabla, const QString& columnas);
    // A column's first width: its caption or the usual text of its field (a whole date and time,
    // a code of the field's size up to 30 characters), whichever is wider.
    static int AnchoColumna(const QFontMetrics& fm, const dataset::MemTable& tabla, const QString& campo, const QString& caption);
    // A caption bar drawn as the system's titles are.
    static widgets::PaintBox* CajaTitulo(QWidget* padre, const QString& nombre, const QString& titulo);
    // The same with a picture of the bar pictures (imlstBars) at its left, kept as its property
    // "imagen".
    static widgets::PaintBox* CajaTitulo(QWidget* padre, const QString& nombre, const QString& titulo, int imagen);

protected:
    // The page's column: its toolbar on top when it has buttons.
    QToolBar* ConBarra(const QString& barra, const Botones& botones);
    // A panel at the foot of the page's column with its own toolbar on top, whose buttons are the
    // page's.
    QWidget* NuevoPanel(const QString& nombre, const QString& barra, const Botones& botones);
    // A toolbar of the page's buttons on a panel of its own, placed by the caller.
    QToolBar* BarraPagina(QWidget* padre, const QString& barra, const Botones& botones);
    void setHabilitado(const QString& boton, bool habilitado);
    void setVisibleBoton(const QString& boton, bool visible);

private:
    QString m_caption;
    QHash<QString, QAction*> m_botones;
};
