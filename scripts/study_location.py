#!/usr/bin/env python3
"""Prints the app location that plays a quiz or a flashcard set, for `ivra --location`.

    scripts/study_location.py quiz scripts/samples/quiz.json     # a quiz document as JSON
    scripts/study_location.py cards scripts/samples/cards.txt    # a set's generated text
    scripts/study_location.py stored <flashcards document id>    # a set in the document store

The quiz file holds the quiz document's fields "fullQuizzesDetails" and "quizScheme" (a list of
questions with "question", "options", "correctIndex", "feedback"). The query carries them in the
route-parameter encoding the home page and the set lists use.
"""
import json
import sys
from urllib.parse import quote


def struct_text(question):
    # Each field in its route-parameter text form: a list as JSON text, an integer as decimal.
    fields = {}
    for key in ('question', 'options', 'correctIndex', 'feedback', 'hint'):
        if key not in question:
            continue
        value = question[key]
        fields[key] = json.dumps(value, ensure_ascii=False) if isinstance(value, list) else str(value)
    return json.dumps(fields, ensure_ascii=False)


def query(pairs):
    return '&'.join(name + '=' + quote(value, safe='') for name, value in pairs)


def main(kind, argument):
    if kind == 'quiz':
        with open(argument, encoding='utf-8') as f:
            quiz = json.load(f)
        scheme = json.dumps([struct_text(q) for q in quiz['quizScheme']], ensure_ascii=False)
        return '/quiz1Backend?' + query([('fullQuizzesDetails', quiz['fullQuizzesDetails']), ('quizScheme', scheme)])
    if kind == 'cards':
        with open(argument, encoding='utf-8') as f:
            return '/flashcardBackend?' + query([('fullCardsDetails', f.read())])
    if kind == 'stored':
        return '/flashcardBackend?' + query([('ref', argument)])
    raise SystemExit(__doc__)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    print(main(sys.argv[1], sys.argv[2]))
