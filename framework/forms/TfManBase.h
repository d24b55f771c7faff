#pragma once

#include "data/ListFormInterface.h"
#include "base/appGlobales.h"
#include "framework/forms/EditDialog.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QPointer>

#include <functional>

namespace widgets {
class BarManager;
class Grid;
class GridTableView;
} // namespace widgets

// The base of the forms that show one server table in a grid: maintenance (new, edit, delete and
// copy through an edit dialog opened modally on the list's table), consultation (the dialog opens
// read-only), and the two lookup modes, which close with OK on the row chosen (double click,
// Enter or OK) and leave it current in the table. Descendants give the grid view its table and
// columns and set the class of their edit dialog; a list without one offers no New, Edit, Delete
// or Copy.
class TfManBase : public TfFormBase, public ListFormInterface {
    Q_OBJECT

public:
    // Makes the edit dialog (its create step run) with the list form as owner.
    using ClaseEdForm = std::function<EditDialog*(QWidget* owner)>;

    explicit TfManBase(QWidget* parent = nullptr);
    ~TfManBase() override;

    template <class Form>
    void setClaseEdForm()
    {
        m_claseEdForm = [](QWidget* owner) -> EditDialog* { return TfFormBase::Nuevo<Form>(owner); };
    }
    void setClaseEdForm(ClaseEdForm clase) { m_claseEdForm = std::move(clase); }
    // The edit dialog while it is shown; none otherwise.
    EditDialog* EdForm() const { return m_edForm.data(); }

    TModo Modo() const { return m_modo; }
    bool AbreTabla() const { return m_abreTabla; }
    void setAbreTabla(bool abre) { m_abreTabla = abre; }
    // The list's table: the grid view's.
    dataset::MemTable* tabla() const;

    widgets::Grid* grManBase() const { return m_grManBase; }
    widgets::GridTableView* grdManBaseDatosVista() const { return m_vista; }
    widgets::BarManager* barmngManBase() const { return m_barras; }
    // A bar button by its component name (bbtnNuevo, bbtnOK, ...).
    QAction* boton(const QString& nombre) const;

    // --- ListFormInterface ---
    dataset::GridView& grdManBaseDatos() override;
    void setModo(TModo modo) override { m_modo = modo; }
    void setNomMenu(const QString& nomMenu) override { TfFormBase::setNomMenu(nomMenu); }
    void setCaptionMenu(const QString& captionMenu) override { TfFormBase::setCaptionMenu(captionMenu); }
    bool muestraModal() override;
    bool isDirectListForm() const override;

    // The operations; each answers whether its edit dialog closed with OK (Delete: whether the
    // deletion reached the server).
    virtual bool NuevoRegistro();
    virtual bool EditaRegistro();
    virtual bool BorraRegistro();
    virtual bool CopiaRegistro();

    // Double click on a row, and Enter in the grid: picks it in the lookup modes, edits it in the others.
    void grdManBaseDatosCellDblClick();
    // Runs a bar button's command when the button is visible and enabled.
    void pulsa(const QString& nombre);
    // The list's print command; "Imprimir", which the base has none for, stays disabled without one.
    void setImprime(std::function<void()> imprime) { m_imprime = std::move(imprime); }
    void barpumRejillaPopup();

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;

private:
    bool AbreEdForm(TModoDatos modo);
    bool hayFilas() const;
    void ejecuta(const QString& nombre);

    TModo m_modo = TModo::moMant;
    bool m_abreTabla = true;
    ClaseEdForm m_claseEdForm;
    std::function<void()> m_imprime;
    QPointer<EditDialog> m_edForm;
    widgets::Grid* m_grManBase = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    widgets::BarManager* m_barras = nullptr;
};
