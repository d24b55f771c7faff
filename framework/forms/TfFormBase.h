#pragma once

#include "data/BaseFormInterface.h"
#include "platform/core/Variant.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QPushButton;
class FormStatusBar;
class GridPopupMenus;
class PropertiesStore;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;

namespace core {
class IniFile;
}
namespace dataset {
class MemTable;
}
namespace widgets {
class CurrencyEdit;
class Grid;
class GridTableView;
class PivotGrid;
} // namespace widgets

// The base of the client's windows. Its create and show steps apply the conventions to the
// controls a descendant places (by their Tag: glyphs, display formats, date and time editors, grid
// menus, help icons), and it gives every window the status bar (settings menu, key help of the
// focused control, server and database, progress bar), the window profile (".dft" designed and
// ".ini" user layout in the login's folder), the profile rights and the go-to actions.
//
// A window is made in two steps: the constructor builds the controls (objectName and Tag set,
// no server calls); then Crea() runs FormCreate(), in which the base step runs first and the
// descendant's own after it. Every showing runs FormShow() likewise.
class TfFormBase : public QDialog, public BaseFormInterface {
    Q_OBJECT
    Q_PROPERTY(QString Teclas READ Teclas WRITE setTeclas)
    Q_PROPERTY(int WidthPanelTeclas READ WidthPanelTeclas)
    Q_PROPERTY(QString NomMenu READ NomMenu WRITE setNomMenu)
    Q_PROPERTY(QString CaptionMenu READ CaptionMenu WRITE setCaptionMenu)
    Q_PROPERTY(QString strContenido READ strContenido WRITE setStrContenido)

public:
    explicit TfFormBase(QWidget* parent = nullptr);
    ~TfFormBase() override;

    // Constructs a form and runs its create step.
    template <class Form, class... Args>
    static Form* Nuevo(Args&&... args)
    {
        auto* form = new Form(std::forward<Args>(args)...);
        form->Crea();
        return form;
    }
    // Puts the window's controls above the status bar.
    void setContenido(QWidget* contenido);
    // Likewise in a scroll area (sbxContenido): a window lower or narrower than what its controls
    // need at least scrolls them instead of squeezing them, and on its first showing the window
    // grows to that within the screen's work area.
    void setContenidoDesplazable(QWidget* contenido);
    // "Aceptar" (bAcepta) and "Cancelar" (bCancela) at the right of a row appended to the layout,
    // accepting and rejecting the window.
    void AnadeBotonesAceptarCancelar(QWidget* padre, QBoxLayout& layout, QPushButton*& acepta, QPushButton*& cancela);
    // "Aceptar" (bAcepta) and "Cerrar" (bCerrar) likewise; Cerrar rejects the window, what Aceptar
    // does is the caller's.
    void AnadeBotonesAceptarCerrar(QWidget* padre, QBoxLayout& layout, QPushButton*& acepta, QPushButton*& cierra);
    // "Imprimir" (bImprimir) and "Cerrar" (bCerrar) likewise; Imprimir runs imprime as a command
    // while it is visible and enabled.
    void AnadeBotonesImprimirCerrar(QWidget* padre, QBoxLayout& layout, QPushButton*& imprimir, QPushButton*& cierra,
                                    std::function<void()> imprime);
    // The create step, once; a showing runs it when nobody did.
    void Crea();
    bool creado() const { return m_creado; }

    // A dynamic property of an image (QLabel) that handles its own clicks: the help icon
    // convention leaves it alone.
    static constexpr const char* OwnClickHandlerProperty = "ownClickHandler";
    // A dynamic property of a button that Tab reaches but Enter and the arrows pass over, as the
    // system's glyph buttons take no focus: Enter on the field before it goes on to the next field
    // instead of landing on the button, where the next Enter would press it.
    static constexpr const char* SoloTabuladorProperty = "soloTabulador";
    // A dynamic property of a field (a QObject* of the form's): where Enter and Down go from it, when
    // that control can take the focus, instead of the next one of the Tab order; a field shown
    // apart from the block it belongs to leads Enter back into its block.
    static constexpr const char* SiguienteIntroProperty = "siguienteIntro";

    QString Teclas() const;
    void setTeclas(const QString& teclas);
    int WidthPanelTeclas() const;
    const QString& NomMenu() const { return m_nomMenu; }
    void setNomMenu(const QString& nomMenu) { m_nomMenu = nomMenu; }
    const QString& CaptionMenu() const { return m_captionMenu; }
    void setCaptionMenu(const QString& captionMenu) { m_captionMenu = captionMenu; }
    const QString& strContenido() const { return m_strContenido; }
    void setStrContenido(const QString& text) { m_strContenido = text; }
    bool TienePerfil() const { return m_tienePerfil; }
    // The right of the window's profile row (V_TIPO of the current row) when TienePerfil, else empty.
    QString DerechoPerfil() const;

    // The key help of a control that existed when CargaAyudasTeclado ran (others get none).
    void setAyudaTeclado(const QObject* control, const QString& texto);
    QString AyudaTeclado(const QObject* control) const;

    void SeleccionaSiguiente(QWidget* current, bool forward, bool checkTabStop) override;
    // None by default.
    bool TeclaPrevia(const QKeyEvent& key) override;

    // --- window profile ---
    const QString& FicheroPreferencias() const { return m_ficheroPreferencias; }
    const QString& FicheroDefecto() const { return m_ficheroDefecto; }
    // For a window whose profile folder changes after login.
    void setFicherosPreferencias(const QString& ini, const QString& dft)
    {
        m_ficheroPreferencias = ini;
        m_ficheroDefecto = dft;
    }
    // Registers properties of a component in the profile; the form's own are "Height", "Width",
    // "Left", "Top" and "WindowState", any other name is a Qt property of the component.
    void RegistraPropiedades(QObject* component, const QStringList& propiedades);
    void RegistraVista(widgets::GridTableView* vista);
    QList<widgets::GridTableView*> VistasPreferencias() const;
    void GrabaValoresDefecto();
    void CargaValoresDefecto();
    // The profile written to another file (a saved filter): the registered properties, the marked
    // codes of every check list with an item unmarked, the grids' layout; read back the same way,
    // a missing or unreadable file a core::IoError.
    void GrabaPerfilEn(const QString& fichero) { escribePerfil(fichero, true); }
    void CargaPerfilDe(const QString& fichero) { leePerfil(fichero); }
    // The settings menu's commands.
    void miGrabaPreferenciasClick();
    void miCargaPreferenciasClick();
    void miRestauraDefectoClick();
    void miEstablecePermisosClick();

    // --- grids ---
    widgets::Grid* RejillaActiva() const;
    widgets::GridTableView* VistaActiva() const;
    widgets::PivotGrid* PivotActiva() const;
    void pumRejillasPopup();

    // --- parts ---
    FormStatusBar* sbBase() const { return m_sbBase; }
    QProgressBar* pgbBase() const;
    QMenu* pumBase() const { return m_pumBase; }
    QMenu* pumRejillas() const;
    QMenu* pumPivot() const;
    // An action of the form by its component name (acIrEnvio, acExpExcel, ...).
    QAction* accion(const QString& nombre) const;

    // The click of a help icon.
    void ImagenOnClick(QLabel* imagen);
    // The OnValidate of every currency editor: unreadable values become 0, others are clamped to
    // the editor's range; never an error.
    static void ValidaRangoMoneda(widgets::CurrencyEdit& editor, core::Variant& valor, bool& error);
    // Runs a window command; a failure is shown by the application's exception handler.
    static void EjecutaComando(const std::function<void()>& comando);

    // The profile table the rights are read from: the client data module's tbPerfiles unless set.
    static void setTablaPerfiles(dataset::MemTable* tabla);
    static dataset::MemTable* tablaPerfiles();

protected:
    virtual void ConfiguraRibbon();
    virtual void CargaAyudasTeclado();
    virtual void RegistraPreferencias();
    virtual void CompruebaPermisos();
    virtual void FormCreate();
    virtual void FormShow();
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // Whether the view's columns came from the user's stored layout (else the first showing fitted
    // them to what they held then).
    bool DisenoDelUsuario(const widgets::GridTableView& vista) const { return m_vistasGuardadas.contains(&vista); }

private:
    bool enfocaSiguiente(QWidget* from, bool forward, bool soloCampos = false);
    void buildMenus();
    void ConfiguraMenuPermisos();
    void configuraComponentes();
    void configuraRejilla(widgets::Grid* rejilla);
    void onFocusChanged(QWidget* old, QWidget* now);
    void RejillaEnter(widgets::Grid* rejilla);
    void RejillaVistaEnfocada(QWidget* previa, QWidget* enfocada);
    void PivotEnter(widgets::PivotGrid* pivot);
    void escribePerfil(const QString& fichero, bool conListas);
    void leePerfil(const QString& fichero);
    QString nombreComponente() const;

    QMetaObject::Connection m_focoConexion;
    bool m_creado = false;
    bool m_creando = false;
    bool m_cambiandoBandera = false;
    QString m_nomMenu;
    QString m_captionMenu;
    QString m_strContenido;
    bool m_tienePerfil = false;
    bool m_usaRibbon = true;
    QSet<const QObject*> m_componentes;
    QHash<const QObject*, QString> m_ayudasTeclado;
    std::unique_ptr<PropertiesStore> m_psBase;
    QList<QPointer<widgets::GridTableView>> m_vistas;
    // The views the user's own profile gave a layout; the others fit their columns when first shown.
    QSet<const widgets::GridTableView*> m_vistasGuardadas;
    bool m_mostrado = false;
    QPointer<QScrollArea> m_desplazable;
    QString m_ficheroPreferencias;
    QString m_ficheroDefecto;
    QPointer<widgets::Grid> m_rejillaActiva;
    QPointer<widgets::GridTableView> m_vistaActiva;
    QPointer<widgets::PivotGrid> m_pivotActiva;
    QSet<const QObject*> m_conectados;

    FormStatusBar* m_sbBase = nullptr;
    QMenu* m_pumBase = nullptr;
    GridPopupMenus* m_menus = nullptr;
};
