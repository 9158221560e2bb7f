#pragma once

// The one way a screen asks for a file to open or to save to: the program's own file dialog
// (the same look and questions everywhere), or, while a test has installed a handler, the
// handler's answer without a window.

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

struct FileChoice {
    bool save = false;
    QString caption;
    QString filter;    // "Excel Files (*.xlsx)"; several separated by ";;"
    QString suffix;    // save: added to a name typed without one
    QString folder;    // where the dialog starts; the desktop when empty
    QString suggested; // the file name offered
    // save: ask before replacing a file (an export that appends to a file does not)
    bool confirmOverwrite = true;
};

// The chosen file's path; "" when the user gave up.
QString ChooseFileName(QWidget* parent, const FileChoice& choice);

class FileChoiceSeam {
public:
    using Handler = std::function<QString(const FileChoice&)>;
    // Returns the handler installed before; an empty handler brings the dialog back.
    static Handler install(Handler handler);
};

// Answers every file question while it lives, from the queue ("" once it is empty), and keeps
// the questions for the test to read.
class ScopedFileAnswers {
public:
    explicit ScopedFileAnswers(std::initializer_list<QString> answers = {})
        : m_answers(answers) {
        m_previous = FileChoiceSeam::install([this](const FileChoice& choice) {
            m_asked.push_back(choice);
            if (m_answers.empty()) return QString();
            QString answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~ScopedFileAnswers() { FileChoiceSeam::install(std::move(m_previous)); }
    ScopedFileAnswers(const ScopedFileAnswers&) = delete;
    ScopedFileAnswers& operator=(const ScopedFileAnswers&) = delete;

    void answer(const QString& path) { m_answers.push_back(path); }
    const std::vector<FileChoice>& asked() const { return m_asked; }

private:
    std::deque<QString> m_answers;
    std::vector<FileChoice> m_asked;
    FileChoiceSeam::Handler m_previous;
};
