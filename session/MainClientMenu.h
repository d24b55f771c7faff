#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class AccionesMain;
class QAction;
class QComboBox;
class QWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

// The main window's menus: the bar manager bmngMain with the agency and customer menu bars and
// button bars built from the menu definition, each item linked to an action of aclMain; the
// choice of the session's set with the profile rights, the default button content and the bar
// layout files, the link buttons of the general variables and the style and language combos.
class MainClientMenu : public QObject {
    Q_OBJECT

public:
    static const QString BarMainAge;
    static const QString BarBotonesAge;
    static const QString BarMainCli;
    static const QString BarBotonesCli;

    explicit MainClientMenu(QWidget* window);
    ~MainClientMenu() override;

    widgets::BarManager& bmngMain() const { return *m_bars; }
    // The four bars in their rows, to be placed at the top of the window.
    QWidget* zonaBarras() const { return m_zona; }

    // Links every item to its action: a click runs it through ejecuta, and the item follows the
    // action's check mark, enabled and visible states.
    void enlaza(AccionesMain& acciones);

    // The bar that is the main menu: barMainAge unless the customer set was chosen. It has the
    // keys of a menu bar (F10, Alt and the titles' letters).
    const QString& barraPrincipal() const { return m_principal; }
    void setBarraPrincipal(const QString& bar);
    // The first item of the bar (depth first, sub-menus before the items after them, separators
    // skipped) that runs the action.
    std::optional<QString> BuscaElementoMenu(const QString& bar, const QString& action) const;
    // The caption an item shows; empty for an unknown name.
    QString caption(const QString& item) const;
    // The action an item or button runs; empty for none.
    QString accionDe(const QString& item) const;
    QStringList elementos(const QString& bar) const;

    QComboBox* combo(const QString& name) const;

    // The session's menu set (TipoLogin 0 the agency's, 1 and 2 the customer's) with the profile
    // rights, the hidden statistics by user type, the layout files and the profile switches.
    // perfilesAv holds the advanced profile values (V_NOM, V_VALOR); either table may be closed.
    // tabla gives the data modules' tables by component name (tbConsPerfAge, tbConsBancosAge, ...).
    void ConfiguraMenus(AccionesMain& acciones, const dataset::MemTable& perfiles, const dataset::MemTable* perfilesAv,
                        const std::function<dataset::MemTable*(const QString&)>& tabla = {});
    // Every button bar shows only its default buttons, in their order.
    void BotonesDefecto();
    // The session's bar layout ("Age" or "Cli") by CargaPreferenciasAuto; failures keep the bars.
    void CargaBarrasSesion(const QString& sufijo);
    void GrabaDisposicionMenu(const QString& extension, const QString& sufijo);
    // The link buttons of the general variables (I_ID, IM_ICONO, V_DES, V_URL, V_APLICABLE)
    // offered to the session's kind, in the "Útiles" sub-menu; their names join ExcepcionesMenu.
    void CreaBotonesUtiles(dataset::MemTable& botones);
    const QStringList& ExcepcionesMenu() const { return m_excepciones; }

    // Recomputes every item from the profile right, the layout and its action.
    void refresca();

Q_SIGNALS:
    // A link button was clicked: its row's address.
    void urlPedida(const QString& url);

private:
    void construye();
    // The language combo's change: refused while another window is visible.
    void CambiaIdioma(QComboBox& idioma);
    // Every item shown or hidden by the layout alone (to save it), and read back after a load.
    void aplicaDisposicion();
    void leeDisposicion();
    QAction* findDivider(const QString& bar, const QString& name) const;
    void abreBotonUtil(const QString& name);
    // Below "Cascada", the open windows by their titles, the last active checked; choosing one
    // brings it to the front. Made again each time the menu opens.
    void ListaVentanas(QMenu& menu);

    QPointer<QWidget> m_window;
    widgets::BarManager* m_bars = nullptr;
    QWidget* m_zona = nullptr;
    QString m_principal;
    QHash<QString, QString> m_accionDe;
    QHash<QString, QStringList> m_hijos;
    QHash<QString, QString> m_tipo;
    QHash<QString, QPointer<QComboBox>> m_combos;
    // Buttons the layout shows (the default content or the user's layout).
    QSet<QString> m_ocultosDisposicion;
    // Entries and sub-menus the session's kind hides whatever the rights say.
    QSet<QString> m_ocultosSesion;
    QSet<QString> m_barrasVisibles;
    QString m_idioma;
    QStringList m_excepciones;
    QPointer<AccionesMain> m_acciones;
    dataset::MemTable* m_botonesUtiles = nullptr;
};
