#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <utility>

class CampoCodigo;
class CargoMostrado;
class QFormLayout;
class QWidget;
class TfFormBase;

namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

// The charge window's header: the charge code and both branches, each as the edit bound to the row
// and an unbound search edit in its place, of which one is visible at a time (the search edits while
// consulting with no charge being edited).
class CabeceraCargo : public QObject {
    Q_OBJECT

public:
    static constexpr auto Codigo = u"edId";
    static constexpr auto AgeCarga = u"bedAgeCarga";
    static constexpr auto AgeSop = u"bedAgeSop";
    static constexpr auto AgeCargaBusq = u"bedAgeCargaBusq";
    static constexpr auto AgeSopBusq = u"bedAgeSopBusq";

    CabeceraCargo(TfFormBase& form, CargoMostrado& cargo, QWidget& padre);

    QWidget* panel() const { return m_panel; }
    widgets::TextEdit* codigo() const { return m_codigo; }
    CampoCodigo& Carga() const { return *m_carga; }
    CampoCodigo& Soporta() const { return *m_soporta; }
    // The charging branch's edit the user sees now.
    widgets::ButtonEdit* CargaVisible() const;

    // Which edits show and which may be changed, by mode and row; the search edits take the row's
    // branches.
    void ConfiguraCabecera();
    // The row's branches into the bound edits, with their names.
    void MuestraAgencias();
    // The bound edits' branches into the row being edited.
    void EscribeAgencias();
    // The branches a typed code is loaded with: the search edits when they show, else the bound.
    std::pair<QString, QString> AgenciasBusqueda() const;
    // A code that loaded nothing: the search edits and every name cleared.
    void Limpia();

private:
    CampoCodigo* campo(QFormLayout& filas, const QString& caption, const char16_t* nombre, const char16_t* nombreBusq,
                       const QString& descripcion, CampoCodigo*& busqueda, bool filtrado);
    QString filtroCarga() const;

    TfFormBase& m_form;
    CargoMostrado& m_cargo;
    QWidget* m_panel = nullptr;
    widgets::TextEdit* m_codigo = nullptr;
    CampoCodigo* m_carga = nullptr;
    CampoCodigo* m_soporta = nullptr;
    CampoCodigo* m_cargaBusq = nullptr;
    CampoCodigo* m_soportaBusq = nullptr;
};
