#pragma once

#include <QGroupBox>

#include <functional>
#include <future>
#include <memory>

class Lejiko;
class Mathima;
class QLabel;
class QListWidget;
class QListWidgetItem;

// Misspellings proposed for the correct word of the selected row; one click
// (or Enter) puts one into the row. With the Greek dictionary, a proposal
// that is a word of its own is marked, and a correct word the dictionary does
// not know is pointed out.
class PanelProtasewn : public QGroupBox {
    Q_OBJECT

public:
    using FtiaxeLejiko = std::function<std::unique_ptr<Lejiko>()>;
    // The dictionary is opened on a thread of its own, from fortwseLejiko()
    // or the first word proposed for, whichever comes first.
    PanelProtasewn(Mathima& m, FtiaxeLejiko lejiko, QWidget* parent = nullptr);
    void fortwseLejiko();
    ~PanelProtasewn() override;

    // The proposals for row `grammh` of the words (0 for none).
    void deixe(int grammh);
    void ananewsh() { deixe(grammh_); }
    bool meLejiko() const { return lejiko_ != nullptr; }
    const Lejiko* lejiko() const { return lejiko_.get(); }
    // The list of proposals, focused on its first (F6 from the table).
    void estiash();
    QListWidget* lista() const { return lstProtaseis; }
    // Waits for the dictionary (tests).
    void perimeneLejiko();

signals:
    void epilogh(int grammh, const QString& lauos, int kanonas);

private:
    void efarmogh(QListWidgetItem* item);
    void lejikoEtoimo();

    Mathima& m_;
    int grammh_ = 0;
    FtiaxeLejiko ftiaxeLejiko_;
    std::future<std::unique_ptr<Lejiko>> fortwsh_;
    std::unique_ptr<Lejiko> lejiko_;
    bool fortwnetai_ = false;
    QLabel* lblLejh = nullptr;
    QLabel* lblLejiko = nullptr;
    QListWidget* lstProtaseis = nullptr;
};
