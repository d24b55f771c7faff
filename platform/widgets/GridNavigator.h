#pragma once

#include <QtWidgets/QWidget>

#include <array>

class QToolButton;

namespace widgets {

class GridTableView;

// The navigator under a grid table view: moves through the view's rows and edits the table.
class GridNavigator : public QWidget {
    Q_OBJECT

public:
    enum Button {
        First,
        PriorPage,
        Prior,
        Next,
        NextPage,
        Last,
        Insert,
        Append,
        Delete,
        Edit,
        Post,
        Cancel,
        Refresh,
        SaveBookmark,
        GotoBookmark,
        Filter,
        ButtonCount
    };

    explicit GridNavigator(GridTableView* view);

    bool isButtonVisible(Button button) const;
    void setButtonVisible(Button button, bool visible);
    QToolButton* button(Button button) const { return m_buttons[size_t(button)]; }
    // Runs a button's command as its click does.
    void run(Button button);
    // Enables the buttons by the table's state.
    void updateButtons();

private:
    GridTableView* m_view;
    std::array<QToolButton*, ButtonCount> m_buttons{};
    std::array<bool, ButtonCount> m_visible{};
    int m_bookmarkRow = -1;
};

} // namespace widgets
