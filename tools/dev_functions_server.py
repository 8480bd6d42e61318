#!/usr/bin/env python3
"""A stand-in functions server for trying the app on this machine. The chat's proxy call
(POST .../ffPrivateApiCallV2) answers as server-sent events with a structured reply that grows
token by token and names what the student sent (text, photo, file); "processAcademicText" answers
with the first sentences of the text after its request, so a lecture's summary, simpler and
structured versions can be tried; the whiteboard's functions answer with a five-step lesson about
the question (a title, an equation, a list, a number line and a key box; in Arabic when the app asks
in Arabic), narrated by espeak-ng and lame in a male or female voice, keep the sessions asked in
while the server runs (list, open, delete), hear every voice question as the same question and
suggest four ideas. Nothing leaves the machine.
Usage: dev_functions_server.py [port]   (default 5001; then IVRA_FUNCTIONS_URL=http://127.0.0.1:5001/ivraai/us-central1)"""
import base64
import json
import re
import subprocess
import sys
import tempfile
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TOKEN_SECONDS = 0.03


def last_user_message(messages):
    for message in reversed(messages):
        if message.get("role") == "user":
            return message.get("content", [])
    return []


def reply_for(messages):
    parts = last_user_message(messages)
    said = [p.get("text", "") for p in parts if p.get("type") == "text"]
    lines = ["Here is what I got from you:"]
    for part in parts:
        if part.get("type") == "image_url":
            lines.append("- a **photo**")
        elif part.get("type") == "file":
            lines.append("- the PDF **%s**" % part["file"]["filename"])
    for text in said:
        lines.append("- \"%s\"" % (text[:200] + ("…" if len(text) > 200 else "")))
    lines.append("Step 1: this is a local test server, so the answer is made up. $x^2 = 4$ gives $x = \\pm 2$.")
    return {"type": "TextMessage", "data": {"type": "TextMessage", "text": "\n".join(lines)},
            "suggested_responses": ["Tell me more", "Give me an example", "Quiz me"]}


def academic_text_answer(prompt):
    # The request ends in spaces before the lecture's text; answer with its first sentences.
    text = prompt.rsplit("   ", 1)[-1].strip()
    sentences = re.split(r"(?<=[.!?])\s+", text)
    return "Made up by the local test server: " + " ".join(sentences[:3])


LESSON_TEXTS = {
    "en": {"file": "your file", "intro": "Let us look at %s.",
           "know": "First we write down what we know: two x plus three equals eleven.",
           "solve": "We take three away from both sides and divide by two, so x equals four.",
           "picture": "On the number line, four sits between three and five.",
           "check": "Finally we check the answer: two times four plus three is eleven.",
           "known": "What we know", "steps": ["Subtract 3 from both sides", "Divide both sides by 2"],
           "key": "x = 4, because 2 · 4 + 3 = 11"},
    "ar": {"file": "ملفك", "intro": "خلنا نشوف %s.",
           "know": "أول شي نكتب المعطيات: اثنين س زائد ثلاثة يساوي أحد عشر.",
           "solve": "نطرح ثلاثة من الطرفين ونقسم على اثنين، فتكون س تساوي أربعة.",
           "picture": "على خط الأعداد، الأربعة بين الثلاثة والخمسة.",
           "check": "وأخيرا نتحقق: اثنين ضرب أربعة زائد ثلاثة يساوي أحد عشر.",
           "known": "المعطيات", "steps": ["نطرح 3 من الطرفين", "نقسم الطرفين على 2"],
           "key": "س = 4 لأن 2 × 4 + 3 = 11"},
}
SUGGESTIONS = {
    "en": ["Solve 2x + 3 = 11", "What is photosynthesis?", "Explain Newton's first law", "How do fractions add?"],
    "ar": ["حل المعادلة 2س + 3 = 11", "ما هو البناء الضوئي؟", "اشرح قانون نيوتن الأول", "كيف نجمع الكسور؟"],
}
HEARD = {"en": "How do I solve two x plus three equals eleven?", "ar": "كيف أحل اثنين س زائد ثلاثة يساوي أحد عشر؟"}
SESSIONS = {}  # session id -> {"title", "turns", "updatedAt"}; kept while the server runs


def whiteboard_lesson(question, locale, file_name):
    texts = LESSON_TEXTS["ar" if locale == "ar" else "en"]
    topic = question.strip() or file_name or texts["file"]
    steps = [{"say": texts["intro"] % topic, "draw": [{"type": "title", "text": topic[:80]}]},
             {"say": texts["know"], "draw": [{"type": "heading", "text": texts["known"]},
                                              {"type": "equation", "tex": "2x + 3 = 11"}]},
             {"say": texts["solve"], "draw": [{"type": "bullets", "items": texts["steps"]},
                                               {"type": "equation", "tex": "x = \\frac{11 - 3}{2} = 4"}]},
             {"say": texts["picture"], "draw": [{"type": "numberline", "from": 0, "to": 6, "points": [4]}]},
             {"say": texts["check"], "draw": [{"type": "keybox", "text": texts["key"]}]}]
    return {"title": topic[:60], "language": "ar" if locale == "ar" else "en", "steps": steps}


def save_turn(data, lesson):
    session_id = data.get("sessionId")
    if not session_id:
        return
    session = SESSIONS.setdefault(session_id, {"title": lesson["title"], "turns": []})
    session["turns"].append({"question": data.get("question", ""), "fileName": data.get("fileName", ""),
                             "lesson": lesson})
    session["updatedAt"] = int(time.time() * 1000)


def whiteboard_sessions(data):
    action = data.get("action")
    if action == "get":
        return {"ok": True, "session": {"turns": SESSIONS.get(data.get("id"), {}).get("turns", [])}}
    if action == "delete":
        SESSIONS.pop(data.get("id"), None)
        return {"ok": True}
    rows = [{"id": key, "title": value["title"], "turnCount": len(value["turns"]), "updatedAt": value["updatedAt"]}
            for key, value in SESSIONS.items()]
    return {"ok": True, "sessions": sorted(rows, key=lambda row: -row["updatedAt"])}


def spoken_mp3(text, language, voice):
    with tempfile.TemporaryDirectory() as folder:
        wav, mp3 = folder + "/say.wav", folder + "/say.mp3"
        espeak_voice = ("ar" if language.startswith("ar") else "en") + ("+f3" if voice == "female" else "")
        subprocess.run(["espeak-ng", "-v", espeak_voice, "-w", wav, text], check=True)
        subprocess.run(["lame", "--quiet", "-b", "32", wav, mp3], check=True)
        with open(mp3, "rb") as audio:
            return base64.b64encode(audio.read()).decode()


def whiteboard_answer(name, data):
    locale = "ar" if data.get("locale") == "ar" else "en"
    if name == "whiteboardLesson":
        lesson = whiteboard_lesson(data.get("question", ""), locale, data.get("fileName", ""))
        save_turn(data, lesson)
        return {"ok": True, "lesson": lesson}
    if name == "whiteboardTts":
        return {"ok": True, "audioBase64": spoken_mp3(data.get("text", ""), data.get("language", "en"),
                                                      data.get("voice", "male"))}
    if name == "whiteboardStt":
        return {"ok": True, "text": HEARD[locale]}
    if name == "whiteboardSessions":
        return whiteboard_sessions(data)
    return {"ok": True, "suggestions": SUGGESTIONS[locale]}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"  # the body ends when the connection closes

    def do_POST(self):
        body = json.loads(self.rfile.read(int(self.headers.get("Content-Length", 0))) or b"{}")
        if self.path.endswith("/processAcademicText"):
            self.answer_json({"result": academic_text_answer(body.get("data", {}).get("prompt", ""))})
            return
        name = self.path.rsplit("/", 1)[-1]
        if name in ("whiteboardLesson", "whiteboardTts", "whiteboardStt", "whiteboardSessions", "whiteboardSuggest"):
            self.answer_json({"result": whiteboard_answer(name, body.get("data", {}))})
            return
        if not self.path.endswith("/ffPrivateApiCallV2"):
            self.send_response(404)
            self.end_headers()
            return
        variables = body.get("data", {}).get("variables", {})
        messages = json.loads(variables.get("messages", "[]"))
        answer = json.dumps(reply_for(messages), ensure_ascii=False)
        self.send_response(200)
        self.send_header("Content-Type", "text/event-stream")
        self.end_headers()
        for at in range(0, len(answer), 4):
            event = {"choices": [{"index": 0, "delta": {"content": answer[at:at + 4]}}]}
            self.wfile.write(b"data: " + json.dumps(event, ensure_ascii=False).encode() + b"\n\n")
            self.wfile.flush()
            time.sleep(TOKEN_SECONDS)
        self.wfile.write(b"data: [DONE]\n\n")

    def answer_json(self, value):
        payload = json.dumps(value, ensure_ascii=False).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)

    def log_message(self, format, *args):
        sys.stderr.write("functions server: " + format % args + "\n")


if __name__ == "__main__":
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 5001
    print("Functions server on http://127.0.0.1:%d/ivraai/us-central1" % port)
    ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()
